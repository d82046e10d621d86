#pragma once

#include <QStringList>
#include <QTextStream>

namespace velorix {

// Returned by runCommandLine when there is nothing to do on the command line: open the window.
inline constexpr int kOpenWindow = -1;

// Runs the command-line tools. `args` are the arguments after the program name:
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
//   --help, --version
// Returns the process exit code, or kOpenWindow when `args` is empty.
int runCommandLine(const QStringList &args, QTextStream &out, QTextStream &err);

// True when `args` ask for one of the commands above (or are not for the window at all: a
// word that is no command gets the usage). Nothing, or options starting with "-" that are not
// ours (Qt's own, such as "-platform offscreen" or "-style fusion"), are for the window.
bool isCommand(const QStringList &args);

// What the window's QApplication left of its arguments once it took its own: nothing opens the
// window (kOpenWindow); anything else prints the usage on `err` and returns its exit code.
int checkWindowArguments(const QStringList &rest, QTextStream &err);

// True when the command draws text (the PDF report): it needs a QGuiApplication, not a
// QCoreApplication.
bool commandLineDrawsText(const QStringList &args);

} // namespace velorix
