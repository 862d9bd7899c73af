/*
 * Checks addresses before a host implementation opens them. openUrl() passes those accepted by
 * isWebAddress() to launchUrl(), and logs the others in a printable, shortened form.
 */
#include "platform/services/Host.h"

#include <algorithm>
#include <iostream>

namespace updraft {

namespace {

// Lowers the text alone, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
        const char lower = (t >= 'A' && t <= 'Z') ? static_cast<char>(t - 'A' + 'a') : t;
        return p == lower;
    });
}

// The characters RFC 3986 allows in an address; spaces, quotes and control characters are not among
// them, so nothing that reaches the system's URL opener can be read as a second argument.
bool isUrlChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

// Bytes outside printable ASCII, such as line breaks or UTF-8 parts, become '?', so the message
// stays on one line. Past 120 bytes the text is cut and "..." added.
std::string printable(std::string_view text) {
    constexpr std::size_t kShown = 120;
    std::string out;
    for (char c : text.substr(0, kShown)) {
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    if (text.size() > kShown) {
        out += "...";
    }
    return out;
}

} // namespace

bool Host::isWebAddress(std::string_view url) {
    std::string_view rest;
    if (startsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (startsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    const bool hasHost = !rest.empty() && rest.find_first_of("/?#") != 0;
    return hasHost && url.size() <= kMaxUrlLength && std::all_of(url.begin(), url.end(), isUrlChar);
}

bool Host::openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        std::cerr << "updraft: refused to open \"" << printable(url)
                  << "\": only http and https addresses are opened\n";
        return false;
    }
    return launchUrl(url);
}

} // namespace updraft
