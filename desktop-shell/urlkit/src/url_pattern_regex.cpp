// Compiles translated patterns with PCRE2 (JIT where available) and runs them.
#include "url_pattern_regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "url_pattern_text.h"

namespace urlkit::pattern {
namespace {

// One match-data block per thread, grown to the largest group count seen.
pcre2_match_data* scratch_match_data(std::uint32_t pairs) {
    // The block is freed when its thread ends. If creation fails, pairs falls back to 0 so that
    // the next call tries again. Each match on the thread overwrites the block, so results must be
    // copied out before another one runs.
    struct Holder {
        pcre2_match_data* data = nullptr;
        std::uint32_t pairs = 0;
        ~Holder() { pcre2_match_data_free(data); }
    };
    thread_local Holder holder;
    if (holder.pairs < pairs) {
        pcre2_match_data_free(holder.data);
        holder.data = pcre2_match_data_create(pairs, nullptr);
        holder.pairs = holder.data ? pairs : 0;
    }
    return holder.data;
}

// The callout "(?C{n})" placed after a repeated capture group n: fails the
// iteration when the group matched the empty string.
int reject_empty_group(pcre2_callout_block* block, void*) {
    if (block->callout_string == nullptr) return 0;
    const std::string text(reinterpret_cast<const char*>(block->callout_string), block->callout_string_length);
    const std::uint32_t group = static_cast<std::uint32_t>(std::stoul(text));
    // Groups from capture_top upwards have not been set at this point of the match, so there is
    // nothing to compare.
    if (group >= block->capture_top) return 0;
    const PCRE2_SIZE start = block->offset_vector[2 * group], end = block->offset_vector[2 * group + 1];
    // A positive result makes PCRE2 fail here and backtrack, 0 lets matching go on. An unset group
    // is let through.
    return start != PCRE2_UNSET && start == end ? 1 : 0;
}

// Shared by all threads: a match context is only read while matching.
pcre2_match_context* match_context() {
    static pcre2_match_context* const context = [] {
        pcre2_match_context* c = pcre2_match_context_create(nullptr);
        pcre2_set_callout(c, reject_empty_group, nullptr);
        return c;
    }();
    return context;
}

}  // namespace

// Owns the PCRE2 code. Keep it behind a shared_ptr: a copied Code would free the same pointer
// twice.
struct CompiledRegex::Code {
    pcre2_code* code = nullptr;
    std::uint32_t capture_count = 0;
    ~Code() { pcre2_code_free(code); }

    int match(std::string_view subject, pcre2_match_data* data) const {
        return pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0, 0, data,
                           match_context());
    }
};

namespace {

std::shared_ptr<const CompiledRegex::Code> compile_code(const std::string& pcre, bool ignore_case) {
    // MATCH_UNSET_BACKREF lets a reference to a group that has not matched succeed as empty, as
    // ECMAScript does. DUPNAMES permits a group name to occur more than once. UTF and UCP bring
    // Unicode case folding and properties.
    std::uint32_t options =
        PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_UNSET_BACKREF | PCRE2_DUPNAMES | PCRE2_NEVER_BACKSLASH_C;
    if (ignore_case) options |= PCRE2_CASELESS;
    int error = 0;
    PCRE2_SIZE offset = 0;
    auto code = std::make_shared<CompiledRegex::Code>();
    code->code =
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pcre.data()), pcre.size(), options, &error, &offset, nullptr);
    if (!code->code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        throw PatternError("regular expression not supported by this matcher: " +
                           std::string(reinterpret_cast<const char*>(message)));
    }
    pcre2_jit_compile(code->code, PCRE2_JIT_COMPLETE);  // falls back to the interpreter when JIT is missing
    pcre2_pattern_info(code->code, PCRE2_INFO_CAPTURECOUNT, &code->capture_count);
    return code;
}

// Compiled code is read-only while matching, so patterns that share an
// expression (every "*" component, the same origin rule compiled per
// command) share one compiled copy. The cache holds weak references and a
// bounded number of entries.
std::shared_ptr<const CompiledRegex::Code> shared_code(const std::string& pcre, bool ignore_case) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::weak_ptr<const CompiledRegex::Code>> cache;
    constexpr std::size_t kLimit = 512;
    const std::string key = (ignore_case ? "i:" : "-:") + pcre;
    {
        std::lock_guard lock(mutex);
        if (auto it = cache.find(key); it != cache.end()) {
            if (auto code = it->second.lock()) return code;
        }
    }
    // Compiled outside the lock so that a slow compilation does not hold up other threads. Two
    // threads may then compile the same expression; both results work, and the later one replaces
    // the earlier in the cache.
    auto code = compile_code(pcre, ignore_case);
    std::lock_guard lock(mutex);
    // Expired entries are swept only when the map is full. If 512 live ones remain, the new code
    // is returned without being cached.
    if (cache.size() >= kLimit) std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    if (cache.size() < kLimit) cache[key] = code;
    return code;
}

}  // namespace

CompiledRegex CompiledRegex::compile(const std::u32string& ecma_source, bool ignore_case) {
    TranslatedRegex translated = translate_ecma_regex(ecma_source, ignore_case);
    CompiledRegex regex;
    regex.code_ = shared_code(translated.pcre, ignore_case);
    // The offsets refer to the ECMAScript source and not to the PCRE2 text, so each object keeps
    // its own instead of storing them with the shared code.
    regex.pcre_ = std::move(translated.pcre);
    regex.capture_offsets_ = std::move(translated.capture_offsets);
    return regex;
}

bool CompiledRegex::matches(std::string_view subject) const {
    if (!code_) return false;
    pcre2_match_data* data = scratch_match_data(code_->capture_count + 1);
    // A negative result means no match or an error, such as invalid UTF-8 in the subject; both
    // give false.
    return data && code_->match(subject, data) >= 0;
}

std::optional<std::vector<std::optional<std::string>>> CompiledRegex::exec(std::string_view subject) const {
    if (!code_) return std::nullopt;
    pcre2_match_data* data = scratch_match_data(code_->capture_count + 1);
    if (!data || code_->match(subject, data) < 0) return std::nullopt;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
    std::vector<std::optional<std::string>> groups;
    // Pair 0 is the whole match, so group i lands at index i - 1 of the result. A group that
    // matched the empty string yields "", not nullopt.
    for (std::uint32_t i = 1; i <= code_->capture_count; ++i) {
        const PCRE2_SIZE start = ovector[2 * i], end = ovector[2 * i + 1];
        if (start == PCRE2_UNSET)
            groups.emplace_back();
        else
            groups.emplace_back(std::string(subject.substr(start, end - start)));
    }
    return groups;
}

// Capture groups are numbered by their opening parenthesis, so a position in capture_offsets_ plus
// one is the number. With offsets {1, 5, 12}, asking for {1, 12} gives {1, 3}, so a group nested
// in a part's own regexp does not upset the result. An offset that opens no capture group gives
// -1.
std::vector<int> CompiledRegex::group_numbers(const std::vector<std::size_t>& source_offsets) const {
    std::vector<int> numbers;
    for (std::size_t offset : source_offsets) {
        const auto it = std::find(capture_offsets_.begin(), capture_offsets_.end(), offset);
        numbers.push_back(it == capture_offsets_.end() ? -1 : static_cast<int>(it - capture_offsets_.begin()) + 1);
    }
    return numbers;
}

}  // namespace urlkit::pattern
