// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/help.h"

#include <array>
#include <memory>

#include "ui/services/help_viewer.h"

namespace qm {

namespace {

// Maps dialog numbers to help topics through a fixed table and hands out the help in use, which is
// the installed one or else a viewer system built at its first use. The installed pointer sits in
// one static slot that this function returns by reference, so Help reads and SetHelpSystem writes
// the same place. It is not owned: put nullptr back before the installed object is destroyed.
HelpSystem*& Installed() {
    static HelpSystem* help = nullptr;
    return help;
}

// The two topics are separate because they can differ: 7112 gives 12122 for its button but 0, no
// topic, for F1.
struct DialogTopic {
    int dialog;
    int button;
    int f1;
};

// Dialogs without an entry (About, progress, viewers, output boxes) have no help.
constexpr std::array<DialogTopic, 26> kDialogTopics{{
    {1110, 12050, 12050},  {7001, 12100, 12100},  {7002, 12140, 12140},  {7003, 12080, 12080},  {7004, 12110, 12110},
    {7005, 12120, 12120},  {7006, 12130, 12130},  {7007, 12150, 12150},  {7017, 12060, 12060},  {7018, 12070, 12070},
    {7019, 12040, 12040},  {7027, 12030, 12030},  {7037, 12160, 12160},  {7053, 12170, 12170},  {7054, 12171, 12171},
    {7056, 12180, 12180},  {7084, 12190, 12190},  {7112, 12122, 0},      {7121, 12121, 0},      {7131, 12200, 12200},
    {25050, 12090, 12090}, {26001, 26000, 26000}, {26200, 26200, 26200}, {26401, 26400, 26400}, {26701, 26700, 26700},
    {26820, 26800, 26800},
}};

const DialogTopic* Find(int dialogId) {
    for (const DialogTopic& entry : kDialogTopics)
        if (entry.dialog == dialogId) return &entry;
    return nullptr;
}

HelpViewerSystem& Viewer() {
    static HelpViewerSystem viewer;
    return viewer;
}

}  // namespace

HelpSystem& Help() {
    if (Installed()) return *Installed();
    return Viewer();
}

void CloseHelpViewer() {
    // Goes past Help(), so an installed help gets no Quit from here.
    Viewer().Quit();
}

void SetHelpSystem(HelpSystem* help) {
    Installed() = help;
}

int DialogHelpTopic(int dialogId) {
    const DialogTopic* entry = Find(dialogId);
    return entry ? entry->button : 0;
}

int DialogF1Topic(int dialogId) {
    const DialogTopic* entry = Find(dialogId);
    return entry ? entry->f1 : 0;
}

}  // namespace qm
