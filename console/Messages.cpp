#include "console/Messages.h"

#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <string>

#ifndef FERRYWISE_LOCALE_FROM_BINDIR
#define FERRYWISE_LOCALE_FROM_BINDIR "../share/locale"
#endif

namespace {

constexpr const char* Domain = "ferrywise-con";

// The folder of the running program, found through /proc so that an unpacked or relocated copy
// finds its own translations; empty when the link cannot be read.
std::string ProgramFolder() {
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<size_t>(length) >= path.size()) return {};
    path.resize(static_cast<size_t>(length));
    return path.substr(0, path.rfind('/'));
}

}  // namespace

void StartTranslations() {
    std::setlocale(LC_MESSAGES, "");
    const std::string folder = ProgramFolder();
    if (!folder.empty()) {
        ::bindtextdomain(Domain, (folder + "/" FERRYWISE_LOCALE_FROM_BINDIR).c_str());
    }
    ::bind_textdomain_codeset(Domain, "UTF-8");
}

const char* Translate(const char* text) { return ::dgettext(Domain, text); }
