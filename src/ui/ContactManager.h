#pragma once
// The contact form of the settings panel: a topic, the player's address, and a prepared mail to
// the support address that the player's own mail client opens (the player reads and sends it;
// the game never does). The button shows only while contact.enabled is on and contact.address set.
#include <optional>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/TextInput.h"
#include "platform/Widgets.h"

class ContactManager : public Platform::Behaviour {
public:
    static constexpr const char* NEW_LINE_STRING = "\n";
    static constexpr const char* CAUTION_STATEMENT_BAR = "---------";

    // The support address and the switch (settings contact.address, contact.enabled).
    static std::string MAIL_ADRESS();
    static bool ContactFlag();
    static std::string ExampleGmail();  // contact.exampleAddress

    Platform::Ref<Platform::TextInput> gmailInput;
    Platform::Ref<Platform::Label> gmailLabel;
    Platform::Ref<Platform::Label> popupLabel;
    Platform::Ref<Platform::Label> desLabel;
    Platform::Ref<Platform::Label> errorLabel;
    Platform::Ref<Platform::GameObject> contactButton;
    Platform::Ref<Platform::Collider> yesCollider;
    bool lateUpdate = false;

    static std::vector<std::string> PopupList();
    static std::vector<std::string> Description();

    // An address kept as typed when it has one at sign, a local part and a dotted domain; one
    // without an at sign gets "@" and the configured domain; anything else is nullopt.
    static std::optional<std::string> FixAddress(const std::string& typed, const std::string& domain);
    struct Facts {
        std::string address, generateId, os, device, language, name, preId;
    };
    // The mail's body, line by line as the form sends it.
    static std::string Body(const std::string& description, const Facts& facts);
    // "mailto:<support>?subject=...&body=..." with subject and body percent-encoded.
    static std::string MailTo(const std::string& support, const std::string& subject, const std::string& body);
    static std::string Escape(const std::string& text);
    // The desktop's facts for the mail: no host name, machine id, serial, install or analytics id.
    static Facts DeviceFacts(const std::string& address);

    void SetText();
    void OpenMailer();
    void GmailError();
    void TextReset();
    // The topic pop-up: a list of the topics; the choice shows in the topic label.
    void OpenTopics();

    void OnEnabled() override { SetText(); }
    void OnFrame() override;
    void OnLateFrame() override;
    const Platform::MethodTable* Methods() const override;
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<ContactManager>(*this); }
};

// The contact button on the settings panel and the form it opens.
void AddContactForm(Platform::GameObject* configPanel);
