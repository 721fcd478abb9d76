// The contact form: the address as typed or completed, and the mail the player's client opens,
// which holds only the form's lines.
#include <gtest/gtest.h>

#include <unistd.h>

#include "data/UserSave.h"
#include "framework/Utility.h"
#include "platform/Config.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/ModalDialog.h"
#include "support/EngineFixture.h"
#include "ui/ContactManager.h"
#include "ui/LocalizationCustom.h"

using namespace Platform;

namespace {

// Undoes percent encoding so the mail can be compared as plain text: "%41" becomes "A". Skipping
// two characters plus the loop's own step passes the whole group. A percent sign with fewer than
// two characters after it is copied as it is, and so is a plus sign.
std::string Decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Sets up a complete contact configuration and replaces both ways out of the program, the link
// launcher and the dialog host, so tests can look at what would have been opened or shown.
class Contact : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Config::Clear();
        Config::Set("contact.enabled", "true");
        Config::Set("contact.address", "support@example.com");
        Config::Set("contact.domain", "example.net");
        // Keeps the last argument of the command, which is the link, and reports success without
        // starting anything. The lambda captures the fixture, so TearDown must remove it before
        // the fixture is gone.
        LinkOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        ModalDialog::UseRecordingHost();
        // The form is added under a panel object because the contact button is looked up there as
        // the form's sibling.
        GameObject* panel = GameObject::Create("ConfigPanel");
        AddContactForm(panel);
        form = panel->FindChild("ContactForm");
        form->SetActive(true);
        cm = form->GetComponent<ContactManager>();
        Step();
    }
    void TearDown() override {
        LinkOpener::SetLauncher(nullptr);
        ModalDialog::UseHost(nullptr);
        Config::Clear();
        EngineTest::TearDown();
    }
    GameObject* form = nullptr;
    ContactManager* cm = nullptr;
    std::vector<std::string> opened;
};

} // namespace

TEST(ContactAddress, KeptWithItsDomainCompletedWithoutOneRefusedOtherwise) {
    // Text without an @ is completed with the default domain. With one, the address must have
    // something before it and a dotted domain without empty parts. Spaces, a second @ and a
    // question mark are refused; the last would start extra header fields in a mailto link.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"player@mail.example.org", "player@mail.example.org"},
        {"player", "player@example.net"},
        {"@example.org", std::nullopt},
        {"a@b@example.org", std::nullopt},
        {"player@localhost", std::nullopt},
        {"player@example..org", std::nullopt},
        {"pl ayer", std::nullopt},
        {"player@example.org?cc=x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [typed, kept] : cases) EXPECT_EQ(ContactManager::FixAddress(typed, "example.net"), kept) << typed;
    // Without a default domain there is nothing to complete the name with, so it is refused.
    EXPECT_EQ(ContactManager::FixAddress("player", ""), std::nullopt);
}

TEST_F(Contact, TheMailHoldsOnlyTheFormsLines) {
    Utility::GenerateId.Set("gen-1");
    UserSave::OldGenerateId.Set("old-1");
    UserSave::DogName = "Pochi";
    cm->gmailInput->SetValue("player");
    // A topic outside the list still goes into the subject but brings no description, so the body
    // starts with the blank lines.
    cm->popupLabel->text = "no such topic";
    cm->OpenMailer();
    // Stops here if nothing was opened, since the next line indexes the list.
    ASSERT_EQ(opened.size(), 1u);
    const std::string url = opened[0];
    ASSERT_EQ(url.rfind("mailto:support@example.com?subject=", 0), 0u);
    const size_t body = url.find("&body=");
    ASSERT_NE(body, std::string::npos);
    // 35 is the length of the prefix checked above: 7 for "mailto:", 19 for the address and 9 for
    // "?subject=". The 6 used for the body is the length of "&body=".
    EXPECT_EQ(Decode(url.substr(35, body - 35)), "Velloquin 【no such topic】");
    const std::string text = Decode(url.substr(body + 6));
    // The machine's facts are asked from the same function as the form uses, so the expected text
    // fits whatever system runs the test.
    const auto facts = ContactManager::DeviceFacts("player@example.net");
    EXPECT_EQ(text, "\n\n---------" + LocalizationCustom::Get("637", LocalizationCustom::LocalizeType::Normal).value_or("") +
                        "---------\n\nGmail    : player@example.net\nID       : gen-1\nVer      : 2.3.11\nOS       : " +
                        facts.os + "\nDevice   : " + facts.device + "\nLanguage : " + facts.language +
                        "\nName     : Pochi\nPreID    : old-1\n");
    // Zero-filled and passed with one byte less than its size, so the name stays terminated even
    // when cut short.
    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    // A very short host name could turn up in the text by chance, so names of up to three
    // characters are not checked.
    if (std::string(host).size() > 3) {
        EXPECT_EQ(text.find(host), std::string::npos);
    }
    // The completed address is also written back to the input, where the player can see it.
    EXPECT_EQ(cm->gmailInput->Value(), "player@example.net");
}

TEST_F(Contact, AChosenTopicBringsItsDescriptionAndABadAddressShowsTheError) {
    cm->OpenTopics();
    ASSERT_NE(ModalDialog::Current(), nullptr);
    ASSERT_EQ(ModalDialog::Current()->buttons.size(), 3u);
    const std::string second = ModalDialog::Current()->buttons[1].text;
    // The index counts from 0, so this presses the second button, whose text was kept above
    // because the press may close the dialog.
    ModalDialog::Press(1);
    EXPECT_EQ(cm->popupLabel->text, second);
    cm->gmailInput->SetValue("player@example.org");
    cm->OpenMailer();
    ASSERT_EQ(opened.size(), 1u);
    const std::string text = Decode(opened[0].substr(opened[0].find("&body=") + 6));
    // A search limited to position 0 acts as a starts-with test: the description comes first,
    // followed by a blank line.
    EXPECT_EQ(text.rfind(ContactManager::Description()[1] + "\n\n", 0), 0u);

    cm->gmailInput->SetValue("@example.org");
    cm->OpenMailer();
    // Still the one mail from before: a refused address opens nothing, and the error label takes
    // the description's place.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(cm->errorLabel->gameObject()->ActiveSelf());
    EXPECT_FALSE(cm->desLabel->gameObject()->ActiveSelf());
}

TEST_F(Contact, TheButtonShowsOnlyWithTheSwitchAndAnAddress) {
    GameObject* button = form->Parent()->FindChild("ContactButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->ActiveSelf());
    // The switch stays on, so hiding the button can be put down to the empty address alone. The
    // panel notices the change during the next frame.
    Config::Set("contact.address", "");
    Step();
    EXPECT_FALSE(button->ActiveSelf());
}
