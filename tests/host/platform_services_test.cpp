/*
 * Tests openExternalUrl and safeExternalAddress, which accept only web and mail addresses and
 * percent-encode characters outside a plain URL set before handing them to a UrlLauncher. Also
 * tests desktopPlatformServices, which bundles that launcher with DocumentWindows and a clipboard.
 * RecordingLauncher takes the place of the system.
 */
#include "host/platform_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/document_window.h"
#include "ui/ui_test_support.h"

namespace zandiro {
namespace {

// Records what would have reached the system instead of starting a browser.
struct RecordingLauncher {
  // Every address handed to the system, in call order.
  std::vector<std::string> launched;
  // What the launcher reports, so a test can have the system refuse.
  bool answer = true;

  UrlLauncher launcher() {
    return [this](const std::string& address) {
      launched.push_back(address);
      return answer;
    };
  }
};

// Refused: other schemes, a scheme with no host, mailto with nothing after it, leading whitespace,
// and a control character anywhere. No refused address reaches the launcher.
TEST(OpenExternalUrl, RefusesEverythingButWebAndMailAddresses) {
  RecordingLauncher system;
  for (const char* refused :
       {"", "file:///etc/passwd", "/usr/bin/xterm", "./legal/privacy-policy.html",
        "javascript:alert(1)", "zandiro:#v2", "ftp://example.org/", "httpx://example.org",
        "http://", "https:///etc/passwd", "https://?q", "mailto:", " https://zandiro.app/",
        "https://zandiro.app/\nrm -rf ~", "https://zandiro.app/\x7f", "https://zandiro.app\t"}) {
    EXPECT_FALSE(openExternalUrl(refused, system.launcher())) << refused;
    EXPECT_FALSE(safeExternalAddress(refused).has_value()) << refused;
  }
  EXPECT_TRUE(system.launched.empty());
}

// Shell-special characters such as $, backtick, double quote and backslash become uppercase
// percent escapes, as do <, >, {, |, }, ^ and space. Non-ASCII bytes are escaped one by one. An
// existing %20 is kept, and so is the case of scheme and host.
TEST(OpenExternalUrl, HandsTheSystemOnlyCharactersNoShellReads) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://zandiro.app/", "https://zandiro.app/"},
      {"HTTP://Example.org/a?b=c&d=e#f", "HTTP://Example.org/a?b=c&d=e#f"},
      {"mailto:help@zandiro.app?subject=Hi there", "mailto:help@zandiro.app?subject=Hi%20there"},
      {"https://x.org/$(reboot)`id`\"\\", "https://x.org/%24(reboot)%60id%60%22%5C"},
      {"https://x.org/caf\xc3\xa9?a=%20", "https://x.org/caf%C3%A9?a=%20"},
      {"https://x.org/<b>{|}^", "https://x.org/%3Cb%3E%7B%7C%7D%5E"},
  };
  for (const auto& [address, handed] : cases) {
    RecordingLauncher system;
    EXPECT_TRUE(openExternalUrl(address, system.launcher())) << address;
    EXPECT_EQ(system.launched, std::vector<std::string>{handed}) << address;
  }
}

TEST(OpenExternalUrl, SaysWhetherTheSystemTookTheAddress) {
  RecordingLauncher system;
  system.answer = false;
  EXPECT_FALSE(openExternalUrl("https://zandiro.app/", system.launcher()));
  EXPECT_EQ(system.launched.size(), 1u);
  // An empty launcher makes the call return false.
  EXPECT_FALSE(openExternalUrl("https://zandiro.app/", UrlLauncher{}));
}

class PlatformServicesTest : public ui_test::GuiTest {
 protected:
  RecordingLauncher system;
  DocumentWindows windows{false};
  std::shared_ptr<SystemClipboard> clipboard = std::make_shared<ui_test::FakeClipboard>();
  PlatformServices services = desktopPlatformServices(windows, clipboard, system.launcher());
};

TEST_F(PlatformServicesTest, BundlesTheBrowserTheDocumentWindowsAndTheClipboard) {
  EXPECT_TRUE(
      services.openDocumentWindow("./legal/privacy-policy.html", "Zandiro — Privacy Policy"));
  // The second request reuses the open window, so the count stays 1.
  EXPECT_TRUE(
      services.openDocumentWindow("./legal/privacy-policy.html", "Zandiro — Privacy Policy"));
  EXPECT_EQ(windows.count(), 1u);
  EXPECT_NE(windows.find("doc-legal-privacy-policy-html"), nullptr);
  EXPECT_FALSE(services.openDocumentWindow("./legal/nothing.html", "Zandiro — Nothing"));

  EXPECT_FALSE(services.openExternalUrl("file:///etc/passwd"));
  EXPECT_TRUE(services.openExternalUrl("https://zandiro.app/"));
  EXPECT_EQ(system.launched, std::vector<std::string>{"https://zandiro.app/"});

  // The bundle holds the same clipboard pointer that was passed in.
  EXPECT_EQ(services.clipboard, clipboard);
}

}  // namespace
}  // namespace zandiro
