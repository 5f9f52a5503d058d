// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Seams for the dialog tests: scripted message boxes and file choosers, a help system that
// records what was asked, and a temporary current directory.
#pragma once

#include <QDir>
#include <QFontMetricsF>
#include <QList>
#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "core/engine/amortization.h"
#include "core/engine/mortgage.h"
#include "temp_dir.h"
#include "ui/services/file_chooser.h"
#include "ui/services/help.h"
#include "ui/services/message_box.h"
#include "ui/services/state.h"
#include "ui/services/system_profile.h"

/// The current row's value of a data column, where a QFETCH variable would only be used once.
#define QM_DATA(Type, name) (*static_cast<Type*>(QTest::qData(#name, ::qMetaTypeId<Type>())))

namespace qm::testing_support {

/// The built-in new mortgage with its schedule computed.
inline Mortgage ComputedNewMortgage() {
    Mortgage m;
    SetNewMortgage(m);
    ComputeSchedule(m);
    return m;
}

/// The characters of `font` on `device` whose advance differs from the space's, among the
/// printable ASCII that report lines are made of: empty when the columns of a report line up.
/// This is what a fixed pitch means for the reports; QFontInfo::fixedPitch() is not asked,
/// as fontconfig reports it false for some monospaced fonts (Noto Sans Mono among them).
inline QString UnequalAdvances(const QFont& font, QPaintDevice* device = nullptr) {
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    const qreal pitch = metrics.horizontalAdvance(QLatin1Char(' '));
    QString unequal;
    for (char c = '!'; c <= '~'; ++c)
        if (metrics.horizontalAdvance(QLatin1Char(c)) != pitch) unequal += QLatin1Char(c);
    return unequal;
}

/// Answers message boxes from a queue (Ok, or No for Yes/No boxes, once it runs dry) and
/// records every box.
class ScriptedMessages {
  public:
    ScriptedMessages() {
        SetMessageResponder([this](const MessageRecord& record) {
            shown.push_back(record);
            if (!answers.empty()) {
                const Answer answer = answers.front();
                answers.pop_front();
                return answer;
            }
            return record.buttons == MsgButtons::YesNo || record.buttons == MsgButtons::YesNoDefaultNo ? Answer::No
                                                                                                       : Answer::Ok;
        });
    }
    ~ScriptedMessages() { SetMessageResponder({}); }
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    QStringList Captions() const {
        QStringList captions;
        for (const MessageRecord& record : shown) captions << record.caption;
        return captions;
    }

    std::deque<Answer> answers;
    std::vector<MessageRecord> shown;
};

/// Answers file choosers from a queue of paths (an empty path cancels, as does an empty
/// queue) and records the requests.
class ScriptedFiles {
  public:
    ScriptedFiles() {
        SetFileResponder([this](const FileRequest& request) -> std::optional<QString> {
            requests.push_back(request);
            if (answers.empty()) return std::nullopt;
            const QString answer = answers.front();
            answers.pop_front();
            if (answer.isEmpty()) return std::nullopt;
            return answer;
        });
    }
    ~ScriptedFiles() { SetFileResponder({}); }
    ScriptedFiles(const ScriptedFiles&) = delete;
    ScriptedFiles& operator=(const ScriptedFiles&) = delete;

    std::deque<QString> answers;
    std::vector<FileRequest> requests;
};

/// Records help requests instead of opening the viewer.
class RecordingHelp : public HelpSystem {
  public:
    RecordingHelp() { SetHelpSystem(this); }
    ~RecordingHelp() override { SetHelpSystem(nullptr); }
    RecordingHelp(const RecordingHelp&) = delete;
    RecordingHelp& operator=(const RecordingHelp&) = delete;

    bool ShowTopic(QWidget*, int topic) override {
        topics.append(topic);
        return true;
    }
    bool ShowContents(QWidget*) override {
        ++contents;
        return true;
    }
    bool ShowHelpOnHelp(QWidget*) override {
        ++helpOnHelp;
        return true;
    }
    void Quit() override { ++quits; }

    QList<int> topics;
    int contents = 0;
    int helpOnHelp = 0;
    int quits = 0;
};

/// A fresh temporary directory made current for the test's lifetime, with the program state
/// reset.
class ScratchDirectory {
  public:
    ScratchDirectory() : previous_(QDir::currentPath()) {
        QDir::setCurrent(QString::fromStdString(dir_.Dir()));
        ResetState();
        State().StartDirectory = dir_.Dir();
    }
    ~ScratchDirectory() {
        QDir::setCurrent(previous_);
        ResetState();
        SetSystemProfileOverride(std::nullopt);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const TempDir& Dir() const { return dir_; }
    std::string Path(const std::string& name) const { return dir_.File(name); }

  private:
    TempDir dir_;
    QString previous_;
};

}  // namespace qm::testing_support
