/*
 * Turns a system language into a country and a language code through two separate switches that
 * keep no state. A new language needs a case in both: with one left out, that half falls to its
 * default and the pair no longer matches.
 */
#include "engine/device/device_locale.h"

namespace Engine {

std::string CountryOf(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            // Plain Chinese counts as Simplified and shares its country.
            return "CN";
        case SystemLanguage::ChineseTraditional:
            return "TW";
        case SystemLanguage::Japanese:
            return "JP";
        case SystemLanguage::Korean:
            return "KR";
        case SystemLanguage::French:
            return "FR";
        case SystemLanguage::German:
            return "DE";
        case SystemLanguage::Russian:
            return "RU";
        case SystemLanguage::Spanish:
            return "ES";
        case SystemLanguage::Portuguese:
            // Brazil stands for Portuguese here, so the pair reads "pt" and "BR".
            return "BR";
        case SystemLanguage::Turkish:
            return "TR";
        case SystemLanguage::Thai:
            return "TH";
        case SystemLanguage::Vietnamese:
            return "VN";
        case SystemLanguage::Indonesian:
            return "ID";
        case SystemLanguage::Italian:
            return "IT";
        case SystemLanguage::Arabic:
            return "SA";
        // English, Unknown and any value without a case end here; with the default of
        // LanguageCodeOf they give "en" and "US".
        default:
            return "US";
    }
}

std::string LanguageCodeOf(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            // The three Chinese values share one code, so only CountryOf tells the scripts apart:
            // "CN" for Simplified, "TW" for Traditional.
            return "zh";
        case SystemLanguage::Japanese:
            return "ja";
        case SystemLanguage::Korean:
            return "ko";
        case SystemLanguage::French:
            return "fr";
        case SystemLanguage::German:
            return "de";
        case SystemLanguage::Russian:
            return "ru";
        case SystemLanguage::Spanish:
            return "es";
        case SystemLanguage::Portuguese:
            return "pt";
        case SystemLanguage::Turkish:
            return "tr";
        case SystemLanguage::Thai:
            return "th";
        case SystemLanguage::Vietnamese:
            return "vi";
        case SystemLanguage::Indonesian:
            return "id";
        case SystemLanguage::Italian:
            return "it";
        case SystemLanguage::Arabic:
            return "ar";
        default:
            return "en";
    }
}

}  // namespace Engine
