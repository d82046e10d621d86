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
//   report FILE --stats OUT|- [--custom-actions FILE]
//                              writes both teams' statistics as JSON to OUT (stdout for -)
//   report FILE --pdf OUT [--custom-actions FILE]
//                              writes the match report as a PDF file to OUT, dated now or
//                              SOURCE_DATE_EPOCH
//   --help, --version
// Returns the process exit code, or kOpenWindow when `args` is empty.
// True when the command draws text (the PDF report): it needs a QGuiApplication, not a
// QCoreApplication.
bool commandLineDrawsText(const QStringList &args);

int runCommandLine(const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace velorix
