#include "photometry/checks/lampefficacy.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace brisel {

namespace {

// Overall efficacy, lamp with its gear, as the published tables of lamp efficacy give it:
// incandescent 5 to 17.5 and quartz halogen up to 24 lm/W, fluorescent tubes 45 to 104
// (T5), mercury vapour 35 to 65, metal halide 65 to 115, high-pressure sodium 85 to 150,
// low-pressure sodium 100 to 200 lm/W, and the theoretical limit of phosphor-converted white
// LEDs 260 to 300 lm/W. The upper bound of each range is the highest published value (LED: the
// limit); the lower bound is half the lowest, as gear losses and dimmed measurements take
// efficacy down but not by half.
constexpr EfficacyRange kLed{"LED", 10, 300};
constexpr EfficacyRange kLowPressureSodium{"low-pressure sodium", 50, 200};
constexpr EfficacyRange kHighPressureSodium{"high-pressure sodium", 42, 150};
constexpr EfficacyRange kMetalHalide{"metal halide", 32, 115};
constexpr EfficacyRange kMercury{"mercury vapour", 17, 65};
constexpr EfficacyRange kFluorescent{"fluorescent", 22, 104};
constexpr EfficacyRange kIncandescent{"incandescent or halogen", kLowestLampEfficacy, 24};

struct TypeWord {
    const char *Word;  // a whole word of the lamp type text, upper case
    const EfficacyRange *Range;
};

// In this order: "LED T8" is a LED tube, not a fluorescent one.
constexpr TypeWord kWords[] = {
    {"LED", &kLed},
    {"SOX", &kLowPressureSodium}, {"LST", &kLowPressureSodium}, {"LPS", &kLowPressureSodium},
    {"SON", &kHighPressureSodium}, {"NAV", &kHighPressureSodium}, {"HST", &kHighPressureSodium},
    {"HSE", &kHighPressureSodium}, {"HPS", &kHighPressureSodium}, {"SODIUM", &kHighPressureSodium},
    {"HIT", &kMetalHalide}, {"HIE", &kMetalHalide}, {"HQI", &kMetalHalide}, {"HCI", &kMetalHalide},
    {"CDM", &kMetalHalide}, {"MH", &kMetalHalide}, {"HALIDE", &kMetalHalide},
    {"HQL", &kMercury}, {"HME", &kMercury}, {"HPL", &kMercury}, {"MERCURY", &kMercury},
    {"T5", &kFluorescent}, {"T8", &kFluorescent}, {"T12", &kFluorescent}, {"T16", &kFluorescent},
    {"T26", &kFluorescent}, {"TC", &kFluorescent}, {"TL", &kFluorescent}, {"FL", &kFluorescent},
    {"PL", &kFluorescent}, {"CFL", &kFluorescent}, {"DULUX", &kFluorescent}, {"FLUORESCENT", &kFluorescent},
    {"QT", &kIncandescent}, {"QR", &kIncandescent}, {"HAL", &kIncandescent}, {"HALOGEN", &kIncandescent},
    {"GLS", &kIncandescent}, {"A60", &kIncandescent}, {"INCANDESCENT", &kIncandescent},
};

}  // namespace

const EfficacyRange *EfficacyRangeOf(std::string_view lampType)
{
    // Words are runs of letters and digits; "LED" also starts a word ("LED3000").
    std::string words;
    for (const char c : lampType)
        words += std::isalnum(static_cast<unsigned char>(c)) ? char(std::toupper(static_cast<unsigned char>(c))) : ' ';
    const auto hasWord = [&](std::string_view word, bool prefix) {
        for (size_t at = words.find(word); at != std::string::npos; at = words.find(word, at + 1)) {
            const size_t end = at + word.size();
            if ((at == 0 || words[at - 1] == ' ') && (prefix || end == words.size() || words[end] == ' '))
                return true;
        }
        return false;
    };
    for (const TypeWord &w : kWords) {
        if (hasWord(w.Word, w.Range == &kLed))
            return w.Range;
    }
    return nullptr;
}

}  // namespace brisel
