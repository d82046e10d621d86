// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/render/render_engine.h"

#include <QStringList>
#include <QTextStream>
#include <optional>

namespace velorix {

// Returned by runCommandLine when there is nothing to do on the command line: open the window.
inline constexpr int kOpenWindow = -1;

// Runs the command-line tools. `args` are the arguments after the program name (a lone FILE
// is for the window, see isCommand):
//   check FILE                 decodes a match file (autosave, library entry or exchange
//                              file) as the app would; exit 0 when it can be opened, else 1
//   check FILE --normalize     prints the file restored and written again by the app
//   report FILE [--stats OUT|-] [--csv OUT|-] [--pdf OUT] [--custom-actions FILE]
//                              writes each asked output (at least one, at most one to stdout
//                              for -): both teams' statistics as JSON, the CSV file of the
//                              match byte for byte as the app exports it, the PDF report
//                              (to a file only), dated now or SOURCE_DATE_EPOCH
//   season FOLDER [--json]     the season statistics of every saved match in a library folder,
//                              as a French text table or as JSON
//   season FOLDER [--json] [--player N] [--zone Z] [--action KIND]
//                              the season's actions those options choose, match by match
//   render MATCH --video FILE --playlist highlights|sequences|player:N|recap [--team HOME|AWAY]
//          [--action KIND] [--label LABEL] -o OUT.mp4
//                              writes a playlist to a 720p video with `renderer`, its
//                              progress on `err` (none: refused)
//   --help, --version
// Returns the process exit code, or kOpenWindow when `args` is empty.
int runCommandLine(const QStringList &args, QTextStream &out, QTextStream &err, RenderEngine *renderer = nullptr);

// True when `args` ask for one of the commands above (or are not for the window at all: a
// word that is no command gets the usage, a name ending in ".json" that is no file the reason).
// Nothing, options starting with "-" that are not ours (Qt's own, such as "-platform
// offscreen" or "-style fusion"), or one existing file are for the window.
bool isCommand(const QStringList &args);

// What the window's QApplication left of its arguments once it took its own: nothing opens the
// window (kOpenWindow); so does one file, which is put in `file` for the window to offer to
// import, when it is a file (otherwise "Erreur : {file} : {reason}" and 1); anything else
// prints the usage on `err` and returns its exit code.
int checkWindowArguments(const QStringList &rest, QTextStream &err, std::optional<QString> *file = nullptr);

// True when the command draws text or pictures (the PDF report, a reel's strokes): it needs a QGuiApplication, not a
// QCoreApplication.
bool commandLineDrawsText(const QStringList &args);

} // namespace velorix
