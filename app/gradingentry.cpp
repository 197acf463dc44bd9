/*
 * Recognises a grading request on the raw command line and hands the process over to the
 * executable in the same folder. It needs no Qt application object: gradingRequested() scans argv,
 * then execGradingCommand() builds the path and calls execv(). A successful execv() does not
 * return, so all that follows it handles failure.
 */
#include "app/gradingentry.h"

#include "app/languagechoice.h"

#include <QLocale>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace orvel::app {

namespace {

// The file name of the grading executable.
constexpr const char *kGradingProgram = "orvel-grade";

// This process's executable, resolved by the kernel (not argv[0], which is
// what the caller typed); empty when it cannot be read.
std::string selfExecutable()
{
    std::vector<char> buffer(4096);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink() cuts a long path silently, so a result that fills the buffer counts as a failure.
    if (n <= 0 || static_cast<size_t>(n) >= buffer.size())
        return {};
    return std::string(buffer.data(), static_cast<size_t>(n));
}

} // namespace

bool gradingRequested(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        if (std::strcmp(argv[i], "--grade") == 0)
            return true;
    }
    return false;
}

std::string gradingProgramBeside(const std::string &self)
{
    const size_t slash = self.rfind('/');
    if (slash == std::string::npos)
        return {};
    // The slash is kept: "/opt/x/OrvelProject" gives "/opt/x/orvel-grade".
    return self.substr(0, slash + 1) + kGradingProgram;
}

int execGradingCommand(int argc, char *argv[])
{
    const std::string program = gradingProgramBeside(selfExecutable());
    // Stands when the program's own path is unknown and execv() is not tried.
    int error = ENOENT;
    if (!program.empty()) {
        std::vector<char *> arguments(argv, argv + argc);
        // Needs argc to be at least 1, which holds after gradingRequested() returned true.
        arguments[0] = const_cast<char *>(program.c_str());
        arguments.push_back(nullptr);
        ::execv(program.c_str(), arguments.data());
        error = errno;
    }
    // QCoreApplication::arguments() needs an application object, so the list for chooseLanguage()
    // is built by hand.
    QStringList typed;
    for (int i = 0; i < argc; ++i)
        typed << QString::fromLocal8Bit(argv[i]);
    const bool en = chooseLanguage(QLocale::system().uiLanguages(), typed).language == Language::English;
    const std::string shown = program.empty() ? std::string(kGradingProgram) : program;
    std::fprintf(stderr, en ? "OrvelProject: the grading command %s cannot be started: %s\n"
                            : "OrvelProject: команда оценивания %s не запускается: %s\n",
                 shown.c_str(), std::strerror(error));
    // As a shell reports a command it cannot run.
    return 127;
}

} // namespace orvel::app
