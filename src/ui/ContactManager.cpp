/*
 * Lets the player write to support: it builds a form for a topic and a reply address, then opens
 * the device's mail program with a prepared message. The topic picked in the dialog is kept
 * nowhere but in the text of popupLabel, from which OpenMailer reads it back. OpenMailer then
 * completes and checks the address, finds the description that belongs to the topic, gathers the
 * device facts and joins everything into a mailto link. The form can be reached only when the
 * configuration enables it and names a support address.
 */
#include "ui/ContactManager.h"

#include <cstdio>

#include "data/UserSave.h"
#include "framework/Utility.h"
#include "platform/Config.h"
#include "platform/DeviceFacts.h"
#include "platform/LinkOpener.h"
#include "platform/Locale.h"
#include "platform/Log.h"
#include "platform/ModalDialog.h"
#include "ui/LocalizationCustom.h"
#include "ui/LocalizeData.h"

using namespace Platform;

namespace {

// A key without a text gives an empty string, which callers treat as nothing to show.
std::string T(const std::string& key, LocalizationCustom::LocalizeType type = LocalizationCustom::LocalizeType::Normal) {
    return LocalizationCustom::Get(key, type).value_or("");
}

// A rough check and not a full grammar: exactly one @ with something before it, and a domain with
// a dot that is neither first, last nor doubled. "b.c" is the shortest kind of domain that passes;
// "b..c" and ".com" fail.
bool ValidAddress(const std::string& a) {
    const size_t at = a.find('@');
    if (at == std::string::npos || at == 0 || a.find('@', at + 1) != std::string::npos) return false;
    const std::string domain = a.substr(at + 1);
    if (domain.size() < 3 || domain.find('.') == std::string::npos || domain.front() == '.' || domain.back() == '.' ||
        domain.find("..") != std::string::npos)
        return false;
    // unsigned char matters: with a signed char, bytes above 0x7f would be negative and fail the
    // test for control characters.
    for (unsigned char c : a)
        if (c <= 0x20 || c == 0x7f || c == '?' || c == '&' || c == '#' || c == '/' || c == '%') return false;
    return true;
}

} // namespace

std::string ContactManager::MAIL_ADRESS() { return Config::GetString("contact.address"); }
// Off unless the configuration says otherwise, so a build without the setting shows no contact
// button.
bool ContactManager::ContactFlag() { return Config::GetBool("contact.enabled", false); }
std::string ContactManager::ExampleGmail() { return Config::GetString("contact.exampleAddress"); }

std::vector<std::string> ContactManager::PopupList() {
    return {T("605", LocalizationCustom::LocalizeType::Button), T("606", LocalizationCustom::LocalizeType::Button),
            T("607", LocalizationCustom::LocalizeType::Button)};
}

// Runs parallel to PopupList: the text of "609" belongs to the topic of "606". A topic added there
// needs its description at the same position here.
std::vector<std::string> ContactManager::Description() { return {T("608"), T("609"), T("610")}; }

// A name without @ gets the configured domain added; text that contains one is checked as it
// stands and the domain is ignored. An empty result means that the input cannot be used.
std::optional<std::string> ContactManager::FixAddress(const std::string& typed, const std::string& domain) {
    if (typed.empty()) return std::nullopt;
    if (typed.find('@') == std::string::npos) {
        if (domain.empty()) return std::nullopt;
        const std::string whole = typed + "@" + domain;
        return ValidAddress(whole) ? std::optional(whole) : std::nullopt;
    }
    return ValidAddress(typed) ? std::optional(typed) : std::nullopt;
}

// The labels are fixed English padded to one width, so the colons line up whatever the player's
// language. The text is still raw here; MailTo does the escaping.
std::string ContactManager::Body(const std::string& description, const Facts& f) {
    std::string b;
    b += description + NEW_LINE_STRING + NEW_LINE_STRING;
    b += std::string(CAUTION_STATEMENT_BAR) + T("637") + CAUTION_STATEMENT_BAR + NEW_LINE_STRING + NEW_LINE_STRING;
    b += "Gmail    : " + f.address + NEW_LINE_STRING;
    b += "ID       : " + f.generateId + NEW_LINE_STRING;
    b += std::string("Ver      : 2.3.11") + NEW_LINE_STRING;
    b += "OS       : " + f.os + NEW_LINE_STRING;
    b += "Device   : " + f.device + NEW_LINE_STRING;
    b += "Language : " + f.language + NEW_LINE_STRING;
    b += "Name     : " + f.name + NEW_LINE_STRING;
    b += "PreID    : " + f.preId + NEW_LINE_STRING;
    return b;
}

// Percent-encodes byte by byte, so a UTF-8 character becomes several groups: a space gives %20 and
// 【 gives %E3%80%90.
std::string ContactManager::Escape(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the closing zero.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

// Subject and body must be escaped separately, before joining: an & in a topic would otherwise
// start a new field of the link. The support address goes in as configured.
std::string ContactManager::MailTo(const std::string& support, const std::string& subject, const std::string& body) {
    return "mailto:" + support + "?subject=" + Escape(subject) + "&body=" + Escape(body);
}

ContactManager::Facts ContactManager::DeviceFacts(const std::string& address) {
    // The values are matched by position and are all text, so two swapped lines would still
    // compile and put facts under the wrong labels in Body.
    return {address,
            Utility::GenerateId.Get(),
            Platform::DeviceFacts::OsDescription(),
            Utility::DeviceModel(),
            Locale::SystemLanguageName(),
            UserSave::DogName,
            UserSave::OldGenerateId.Get()};
}

void ContactManager::SetText() {
    // Asks OnLateFrame to put the first topic into the popup label.
    lateUpdate = true;
    const std::string fallback = T("627") + ExampleGmail();
    if (TextInput* in = gmailInput.Get()) in->defaultText = fallback;
    if (Label* d = desLabel.Get()) {
        d->text = T("271");
        d->gameObject()->SetActive(true);
    }
    if (Label* e = errorLabel.Get()) {
        e->text = T("272");
        // The error shares its place with the description, so one is hidden whenever the other is
        // shown.
        e->gameObject()->SetActive(false);
    }
}

void ContactManager::GmailError() {
    if (Label* d = desLabel.Get()) d->gameObject()->SetActive(false);
    if (Label* e = errorLabel.Get()) {
        e->gameObject()->SetActive(false);
        e->gameObject()->SetActive(true);  // replays its appear animation
    }
}

void ContactManager::TextReset() {
    // These two texts are fixed here and do not come from the text table; any language type other
    // than 1 gets the English one.
    if (Label* p = popupLabel.Get()) p->text = LocalizeData::LanguageType == 1 ? "未反映商品" : "Item not received";
}

void ContactManager::OpenTopics() {
    DialogContent content;
    content.vertical = true;
    // The dialog's buttons may be pressed after the form is gone, so they hold a Ref and their own
    // copy of the topic.
    Ref<ContactManager> self(this);
    for (const std::string& topic : PopupList()) {
        // Without this, a missing translation would appear as a blank button.
        if (topic.empty()) continue;
        content.buttons.push_back({topic, [self, topic] {
                                    if (ContactManager* c = self.Get())
                                        if (Label* p = c->popupLabel.Get()) p->text = topic;
                                }});
    }
    ModalDialog::Show(content);
}

// Stops at the first problem: an empty or unusable address shows the error text, and a missing
// support address is merely logged. The mail program is opened once all checks have passed.
void ContactManager::OpenMailer() {
    TextInput* in = gmailInput.Get();
    if (!in || in->Value().empty()) {
        GmailError();
        return;
    }
    const auto address = FixAddress(in->Value(), Config::GetString("contact.domain"));
    if (!address) {
        GmailError();
        return;
    }
    // Shows the player the completed address, the same one that goes into the message.
    in->SetValue(*address);
    const std::string topic = popupLabel ? popupLabel->text : "";
    const std::string subject = popupLabel ? "Velloquin 【" + topic + "】" : "Velloquin";
    std::string description;
    const auto topics = PopupList();
    const auto descriptions = Description();
    // The topic is known only by its displayed text, so it is searched for in the list to get its
    // index. A label that matches no topic leaves the description empty.
    for (size_t i = 0; i < topics.size(); ++i)
        if (!topics[i].empty() && topics[i] == topic) {
            description = i < descriptions.size() ? descriptions[i] : "";
            break;
        }
    const std::string support = MAIL_ADRESS();
    if (support.empty()) {
        Log::Warning("contact: no support address is set (contact.address)");
        return;
    }
    LinkOpener::Open(MailTo(support, subject, Body(description, DeviceFacts(*address))));
}

void ContactManager::OnFrame() {
    // While the topic dialog is open, a tap must not also reach the send button behind it.
    if (Collider* yes = yesCollider.Get()) yes->SetEnabled(!ModalDialog::IsOpen());
    if (GameObject* b = contactButton.Get()) {
        const bool shown = ContactFlag() && !MAIL_ADRESS().empty();
        // Compares first, so the object is switched on a change and not on every frame.
        if (b->ActiveSelf() != shown) b->SetActive(shown);
    }
}

void ContactManager::OnLateFrame() {
    if (!lateUpdate) return;
    // Runs once for each request; otherwise the first topic would overwrite the player's choice on
    // every frame.
    lateUpdate = false;
    const auto topics = PopupList();
    if (Label* p = popupLabel.Get(); p && !topics.empty()) p->text = topics.front();
}

const MethodTable* ContactManager::Methods() const {
    static const MethodTable t{{"OpenMailer", Method(&ContactManager::OpenMailer)},
                               {"OpenTopics", Method(&ContactManager::OpenTopics)},
                               {"TextReset", Method(&ContactManager::TextReset)},
                               {"GmailError", Method(&ContactManager::GmailError)}};
    return &t;
}

namespace {

// The settings panel uses depths 500 to 506, so the form, its shade included, lies above all of
// it.
constexpr int kFormDepth = 600;

Label* FormLabel(GameObject* parent, const std::string& name, const std::string& text, int w, int size, Vector3 pos) {
    Label* l = AddWidget<Label>(parent, name, w, size + 10, kFormDepth + 3, pos);
    l->text = text;
    l->fontSize = size;
    l->color = {0.30f, 0.20f, 0.12f, 1};
    l->supportEncoding = false;
    return l;
}

GameObject* FormButton(GameObject* parent, const std::string& name, const std::string& text, int w, Vector3 pos,
                       std::function<void()> onClick) {
    auto* s = AddWidget<Sprite>(parent, name, w, 48, kFormDepth + 3, pos);
    s->spriteName = "device_dialog_button";
    Label* l = AddWidget<Label>(s->gameObject(), "Label", w - 10, 48, kFormDepth + 4);
    l->text = text;
    l->fontSize = 19;
    l->supportEncoding = false;
    // Must be above the shade's collider at 600, or the shade would take the tap.
    s->gameObject()->AddComponent<Collider>()->depth = kFormDepth + 3;
    s->gameObject()->AddComponent<Button>()->onClick = std::move(onClick);
    return s->gameObject();
}

} // namespace

void AddContactForm(GameObject* configPanel) {
    GameObject* form = GameObject::Create("ContactForm", configPanel);
    // Hidden before it is filled, so the contact behaviour does not start until the player opens
    // the form.
    form->SetActive(false);
    Ref<GameObject> formRef(form);
    GameObject* open = FormButton(configPanel, "ContactButton", T("contact_button"), 110, {140, -290, 0}, [formRef] {
        if (GameObject* f = formRef.Get()) f->SetActive(true);
    });
    // The same test as in OnFrame. It is needed here because that hook belongs to the hidden form
    // and cannot set the button's first state.
    open->SetActive(ContactManager::ContactFlag() && !ContactManager::MAIL_ADRESS().empty());

    auto* shade = AddWidget<Sprite>(form, "Shade", 450, 800, kFormDepth);
    shade->color = {0, 0, 0, 0.45f};
    shade->gameObject()->AddComponent<Collider>()->depth = kFormDepth;
    AddWidget<Sprite>(form, "Frame", 410, 470, kFormDepth + 1)->spriteName = "device_dialog_frame";
    FormLabel(form, "Title", T("contact_title"), 380, 24, {0, 200, 0});

    auto* cm = form->AddComponent<ContactManager>();
    cm->contactButton = open;
    Ref<ContactManager> cmRef(cm);
    // Starts without text; the label found below receives the topic.
    GameObject* topic = FormButton(form, "ContactTopic", "", 330, {0, 140, 0}, [cmRef] {
        if (ContactManager* c = cmRef.Get()) c->OpenTopics();
    });
    // "Label" is the name FormButton gives its text child, so the two must stay the same.
    cm->popupLabel = topic->FindChild("Label")->GetComponent<Label>();

    auto* box = AddWidget<Sprite>(form, "ContactAddress", 330, 44, kFormDepth + 2, {0, 80, 0});
    box->spriteName = "config_input";
    box->gameObject()->AddComponent<Collider>()->depth = kFormDepth + 2;
    // The box reaches 165 to either side; text from -158 with a width of 316 ends at 158, leaving
    // 7 on both sides.
    Label* typed = AddWidget<Label>(box->gameObject(), "Text", 316, 40, kFormDepth + 3, {-158, 0, 0});
    typed->pivot = Pivot::Left;
    typed->fontSize = 18;
    typed->color = {0.15f, 0.12f, 0.10f, 1};
    auto* input = box->gameObject()->AddComponent<TextInput>();
    input->label = typed;
    input->characterLimit = 80;
    cm->gmailInput = input;
    cm->gmailLabel = typed;

    cm->desLabel = FormLabel(form, "Description", "", 380, 15, {0, 20, 0});
    // Placed exactly over the description, since SetText and GmailError show one of the two at a
    // time.
    Label* error = FormLabel(form, "Error", "", 380, 17, {0, 20, 0});
    error->color = {0.8f, 0.15f, 0.1f, 1};
    cm->errorLabel = error;

    GameObject* send = FormButton(form, "ContactSend", T("contact_send"), 150, {-85, -170, 0}, [cmRef] {
        if (ContactManager* c = cmRef.Get()) c->OpenMailer();
    });
    cm->yesCollider = send->GetComponent<Collider>();
    // Closing hides the form without clearing it, so the typed address is still in the input
    // afterwards.
    FormButton(form, "ContactClose", T("contact_close"), 150, {85, -170, 0}, [formRef] {
        if (GameObject* f = formRef.Get()) f->SetActive(false);
    });
}
