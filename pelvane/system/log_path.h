// The path of a file beside the running executable, by default the log file
// "Pelvane.log".
//
// The executable's folder and the file name are joined by std::filesystem's
// `/`: a relative name lands in the folder (an empty one gives the folder with
// a trailing separator), an absolute one stands alone, and the name's own
// characters are kept unchanged. When the executable's path cannot be read,
// the result is the file name alone, which a caller then resolves against the
// current directory. Nothing is opened or created.
#pragma once

#include <string>

std::string logPathName(std::string logFilename);

// logPathName("Pelvane.log").
std::string logPathName();
