// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/capture_files.h"

#include <QObject>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace velorix {

// A capture's streams copied as they are from Matroska into MP4, up to the last whole frame when
// the capture was cut short. Blocking; `cancel` set stops it (an error). `progress` gets the
// share of the capture read, 0 to 100, on the calling thread.
CaptureFinisher::Finished remuxCapture(const QString &capture, const QString &target,
                                       const std::function<void(int)> &progress, const std::atomic<bool> &cancel);

// Remuxes on threads of its own, one per capture, and answers on the thread that asked.
class GstCaptureFinisher final : public QObject, public CaptureFinisher {
    Q_OBJECT
public:
    explicit GstCaptureFinisher(QString captureFolder);
    // Stops the remuxes still running: their targets are removed and they never answer.
    ~GstCaptureFinisher() override;

    QString captureFolder() const override { return m_folder; }
    void finish(const QString &capture, const QString &target, Progress progress, Done done) override;

private:
    QString m_folder;
    std::atomic<bool> m_cancel{false};
    std::vector<std::thread> m_workers;
};

} // namespace velorix
