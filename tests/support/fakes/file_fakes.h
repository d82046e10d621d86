// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Scripted fakes of the file picker and the share sheet.

#include "core/ports/file_ports.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace velorix::testing {

class FakeFilePicker final : public FilePicker {
public:
    std::optional<QString> pickVideoFile() override
    {
        ++asked;
        return answer;
    }
    std::optional<QString> pickJsonFile() override
    {
        ++jsonAsked;
        return jsonAnswer;
    }
    std::optional<QString> answer; // none: the user cancels
    int asked = 0;
    std::optional<QString> jsonAnswer; // none: the user cancels
    int jsonAsked = 0;
};

// The share sheet: records what it was handed.
class FakeShare final : public SharePort {
public:
    struct Shared {
        QStringList paths;
        QString subject;
        std::optional<QString> text;
        QRectF anchor;
    };
    void shareFiles(const QStringList &paths, const QString &subject, const std::optional<QString> &text,
                    const QRectF &anchor) override
    {
        shared.push_back({paths, subject, text, anchor});
    }
    std::vector<Shared> shared;
};

} // namespace velorix::testing
