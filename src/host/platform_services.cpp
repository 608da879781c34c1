#include "host/platform_services.h"

#include <juce_core/juce_core.h>

#include <array>

#include "host/document_window.h"

namespace zandiro {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (lower(text[i]) != prefix[i]) return false;
  return true;
}

// The characters an address may carry as they are. "$" is not among them:
// on Linux the address reaches the browser through a shell command line.
bool passesUnencoded(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  constexpr std::string_view kUriMarks = "-._~:/?#[]@!&'()*+,;=%";
  return kUriMarks.find(c) != std::string_view::npos;
}

// The part after the scheme says where to go: a host for the web, a
// recipient (or at least something) for mail.
bool hasDestination(std::string_view address) {
  for (const std::string_view web : {"https://", "http://"}) {
    if (!startsWithIgnoringCase(address, web)) continue;
    const auto rest = address.substr(web.size());
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
  }
  constexpr std::string_view kMail = "mailto:";
  return startsWithIgnoringCase(address, kMail) && address.size() > kMail.size();
}

}  // namespace

bool launchInDefaultBrowser(const std::string& address) {
  // Taken as it is: parsing would re-encode its query.
  return juce::URL::createWithoutParsing(juce::String::fromUTF8(address.c_str()))
      .launchInDefaultBrowser();
}

std::optional<std::string> safeExternalAddress(std::string_view address) {
  if (!hasDestination(address)) return std::nullopt;
  std::string safe;
  safe.reserve(address.size());
  constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                      '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  for (const char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return std::nullopt;
    if (passesUnencoded(c)) {
      safe += c;
    } else {
      safe += '%';
      safe += kHex[byte >> 4];
      safe += kHex[byte & 0x0f];
    }
  }
  return safe;
}

bool openExternalUrl(std::string_view address, const UrlLauncher& launch) {
  const auto safe = safeExternalAddress(address);
  if (!safe || !launch) return false;
  return launch(*safe);
}

PlatformServices desktopPlatformServices(DocumentWindows& windows,
                                         std::shared_ptr<SystemClipboard> clipboard,
                                         UrlLauncher launch) {
  PlatformServices services;
  services.openExternalUrl = [launch = std::move(launch)](std::string_view address) {
    return openExternalUrl(address, launch);
  };
  services.openDocumentWindow = [&windows](std::string_view address, std::string_view title) {
    return windows.open(address, title);
  };
  services.clipboard = std::move(clipboard);
  return services;
}

}  // namespace zandiro
