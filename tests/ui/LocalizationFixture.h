#pragma once
// A fresh engine with the text table, the language switch and the device's country reset.
#include <optional>
#include <string>

#include "platform/Config.h"
#include "platform/Locale.h"
#include "platform/Log.h"
#include "support/EngineFixture.h"
#include "ui/InputScheme.h"
#include "ui/LocalizationCustom.h"
#include "ui/LocalizeData.h"
#include "ui/NGUILabelLocalization.h"

namespace vqtest {

class LocalizationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetLocalization();
        // The desktop's own locale must not decide; tests name the country.
        static const std::string plain = "C";
        Platform::Locale::SetForTests(&plain);
        logs = std::make_unique<Platform::LogCapture>();
    }
    void TearDown() override {
        ResetLocalization();
        Platform::Config::Set("device.countryCode", "");
        Platform::Locale::SetForTests(nullptr);
        EngineTest::TearDown();
    }
    static void ResetLocalization() {
        LocalizationCustom::Reset();
        LocalizeData::LanguageType = 1;
        InputScheme::current = ControlScheme::Mouse;
        Morva::NGUILabelLocalization::Country = Morva::CountryCode::JP;
    }
    // The table's text comes from `csv`; counts how often it was asked for.
    void UseTable(const std::string& csv) {
        table = csv;
        LocalizationCustom::loadFunction = [this](const std::string& name) -> std::optional<std::string> {
            ++loads;
            lastName = name;
            return table;
        };
    }
    static void SetCountry(const std::string& code) { Platform::Config::Set("device.countryCode", code); }

    std::optional<std::string> table;
    int loads = 0;
    std::string lastName;
    std::unique_ptr<Platform::LogCapture> logs;
};

} // namespace vqtest
