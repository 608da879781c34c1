#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "state/system_clipboard.h"

namespace zandiro {

class DocumentWindows;

// Hands a checked web address to the system, which opens it in the user's
// default browser; false when the system could not be asked.
using UrlLauncher = std::function<bool(const std::string& address)>;

// The default browser through the windowing library.
bool launchInDefaultBrowser(const std::string& address);

// The form in which an address may be handed to the system: only http and
// https addresses with a host, and mailto addresses, are; every character
// outside the plain URI set (and "$", which a shell would expand) is
// percent-encoded. None for any other address, or one with control characters.
std::optional<std::string> safeExternalAddress(std::string_view address);

// Opens a web or mail address in the user's default browser or mail program.
// Anything else (files, programs, other schemes) is refused, returning false.
bool openExternalUrl(std::string_view address, const UrlLauncher& launch = launchInDefaultBrowser);

// What the desktop offers the interface besides MIDI: links in the browser,
// documents in their own windows and the clipboard. Failures are ignored;
// the calls only say whether anything happened.
struct PlatformServices {
  std::function<bool(std::string_view address)> openExternalUrl;
  std::function<bool(std::string_view address, std::string_view title)> openDocumentWindow;
  std::shared_ptr<SystemClipboard> clipboard;
};

// The services of the desktop application over its document windows and
// clipboard. `windows` must outlive the services.
PlatformServices desktopPlatformServices(DocumentWindows& windows,
                                         std::shared_ptr<SystemClipboard> clipboard,
                                         UrlLauncher launch = launchInDefaultBrowser);

}  // namespace zandiro
