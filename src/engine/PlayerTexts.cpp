/*
 * Looks up display texts through two installable callbacks, one for the text and one for the
 * current language, which share one lock and are replaced together.
 */
#include "engine/PlayerTexts.h"

#include <mutex>

#include "engine/Log.h"

namespace engine {
namespace {
std::mutex sourceLock;  // guards the two sources
PlayerTexts::TextSource textSource;
PlayerTexts::LanguageSource languageSource;
}  // namespace

void PlayerTexts::SetSource(TextSource texts, LanguageSource language) {
    std::lock_guard lock(sourceLock);
    textSource = std::move(texts);
    languageSource = std::move(language);
}

std::string PlayerTexts::Get(const std::string& key, const std::vector<std::string>& args) {
    // The source is copied under the lock and run after it is released, so a text source may
    // itself call back into PlayerTexts; the language source runs under the lock and must not.
    TextSource source;
    {
        std::lock_guard lock(sourceLock);
        const char* language = languageSource ? languageSource() : nullptr;
        if (textSource && language && *language) source = textSource;
    }
    if (!source) {
        Log::Info("PlayerTexts: no texts yet for " + key);
        return key;
    }
    std::string text = source(key, args);
    if (text.empty()) {
        Log::Error("PlayerTexts: no text for " + key);
        return key;
    }
    return text;
}

const char* PlayerTexts::Language() {
    std::lock_guard lock(sourceLock);
    const char* language = languageSource ? languageSource() : nullptr;
    return language ? language : "";
}

}  // namespace engine
