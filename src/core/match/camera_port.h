// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace velorix {

// Where a camera looks. A desktop's cameras (USB, capture cards) say nothing of it: External.
enum class CameraFacing { Back, Front, External };

struct CameraDescription {
    QString id;   // what the camera service knows it by
    QString name; // as the system names it, for the log
    CameraFacing facing = CameraFacing::External;
    bool operator==(const CameraDescription &) const = default;
};

// A camera failure. An error of the camera service has a code and may have a description; any
// other failure (a time-out, a file that cannot be written) has only its text.
struct CameraError {
    QString code;        // empty: not an error of the camera service
    QString description; // the service's description, or the text of another failure

    static CameraError service(const QString &code, const QString &description = {}) { return {code, description}; }
    static CameraError other(const QString &text) { return {QString(), text}; }
    bool isServiceError() const { return !code.isEmpty(); }
    bool operator==(const CameraError &) const = default;
};

// Codes the match screen tells apart; a service may report others.
namespace camera_codes {
inline const QString kNoCamera = QStringLiteral("no_camera");
inline const QString kAccessDenied = QStringLiteral("CameraAccessDenied");
inline const QString kAccessDeniedWithoutPrompt = QStringLiteral("CameraAccessDeniedWithoutPrompt");
inline const QString kAccessRestricted = QStringLiteral("CameraAccessRestricted");
inline const QString kAudioAccessDenied = QStringLiteral("AudioAccessDenied");
} // namespace camera_codes

// How finely a camera films. High is what a match is filmed in (1280 × 720 here).
enum class CameraResolution { Medium, High };

// One camera, opened for the match: its preview, and one recording at a time that can be paused
// and resumed, the paused time left out of the file.
//
// The asynchronous steps answer exactly once, on the thread that asked, never before returning,
// and never once release() ran or the controller is gone. A controller may be released or destroyed
// from inside one of its own answers.
class CameraController : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(std::optional<CameraError>)>;
    // The recorded file, or why there is none.
    struct Recorded {
        QString filePath;
        std::optional<CameraError> error;
    };
    using Stopped = std::function<void(Recorded)>;

    ~CameraController() override = default;

    // Opens the camera and starts its preview.
    virtual void initialize(Done done) = 0;
    virtual bool isInitialized() const = 0;
    // The latest picture of the preview; null until the first one. previewChanged() tells a new one.
    virtual QImage previewFrame() const = 0;
    // Width over height of what the camera films; 0 while unknown.
    virtual double aspectRatio() const = 0;

    virtual void startRecording(Done done) = 0;
    // Each returns false when the camera refused.
    virtual bool pauseRecording() = 0;
    virtual bool resumeRecording() = 0;
    // Ends the recording and finishes its file so that it plays everywhere.
    virtual void stopRecording(Stopped done) = 0;
    // Lets the camera go at once: a recording still running is ended without an answer (its file
    // finished where that can be done quickly), nothing of the camera keeps running afterwards.
    virtual void release() = 0;

signals:
    void previewChanged();

protected:
    explicit CameraController(QObject *parent = nullptr) : QObject(parent) {}
};

// The cameras of the device, and a controller for one of them.
class CameraService {
public:
    virtual ~CameraService() = default;
    virtual QList<CameraDescription> availableCameras() = 0;
    // The same list, found without holding up the calling thread where that takes long (a first
    // start of the media framework scans all its plugins), and handed to `found` on that thread.
    // Never answers once the service is gone. By default at once, with availableCameras().
    virtual void findCameras(std::function<void(QList<CameraDescription>)> found) { found(availableCameras()); }
    virtual std::unique_ptr<CameraController> createController(const CameraDescription &camera,
                                                               CameraResolution resolution, bool withAudio) = 0;
};

} // namespace velorix
