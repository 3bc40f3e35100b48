#include "url_pattern_constructor_string.h"

#include <optional>
#include <string>
#include <vector>

#include "url_pattern_canonicalise.h"
#include "url_pattern_component.h"
#include "url_pattern_text.h"
#include "url_pattern_tokenizer.h"

namespace urlkit::pattern {
namespace {

// Init and Authority only look ahead: they scan for a delimiter, then rewind to read the same
// tokens as a component. They have no field of their own.
enum class State { Init, Protocol, Authority, Username, Password, Hostname, Port, Pathname, Search, Hash, Done };

class ConstructorStringParser {
public:
    explicit ConstructorStringParser(std::string_view input)
        : input_(to_code_points(input)), tokens_(tokenize(input_, TokenizePolicy::Lenient)) {}

    UrlPatternInit run() {
        while (token_index_ < tokens_.size()) {
            // Reset on every round. change_state() and rewind() set it to 0, so that the token at
            // the new position is seen by the new state instead of being stepped over.
            token_increment_ = 1;
            if (tokens_[token_index_].type == TokenType::End) {
                // False means the state was changed and more is to be read, so the loop goes on
                // even though the end token was reached.
                if (at_end_of_input()) break;
                token_index_ += token_increment_;
                continue;
            }
            // Delimiters inside "{...}" do not split the string: tokens there are skipped until
            // the group closes. The closing token itself goes on to step().
            if (tokens_[token_index_].type == TokenType::Open) {
                ++group_depth_;
                token_index_ += token_increment_;
                continue;
            }
            if (group_depth_ > 0) {
                if (tokens_[token_index_].type == TokenType::Close) {
                    --group_depth_;
                } else {
                    token_index_ += token_increment_;
                    continue;
                }
            }
            step();
            token_index_ += token_increment_;
        }
        if (result_.hostname && !result_.port) result_.port = std::string();
        return result_;
    }

private:
    // The end token; returns true when parsing is over.
    bool at_end_of_input() {
        // No protocol delimiter was found, so this is a relative pattern. It is read again from
        // the start: "?q=1" as search and "#a" as hash, both without their prefix, and anything
        // else as a pathname.
        if (state_ == State::Init) {
            rewind();
            if (is_hash_prefix())
                change_state(State::Hash, 1);
            else if (is_search_prefix())
                change_state(State::Search, 1);
            else
                change_state(State::Pathname, 0);
            return false;
        }
        // The text ended with no "@", so there are no credentials and the authority is all host
        // and port.
        if (state_ == State::Authority) {
            rewind_and_set(State::Hostname);
            return false;
        }
        // Saves the last component, which has no delimiter after it.
        change_state(State::Done, 0);
        return true;
    }

    void step() {
        switch (state_) {
            case State::Init:
                if (is_char(token_index_, ':')) rewind_and_set(State::Protocol);
                break;
            case State::Protocol:
                if (is_char(token_index_, ':')) after_protocol();
                break;
            case State::Authority:
                // Only an "@" proves that credentials come first. Reaching "/", "?" or "#" before
                // one means the text from the component start is the hostname.
                if (is_char(token_index_, '@'))
                    rewind_and_set(State::Username);
                else if (is_char(token_index_, '/') || is_search_prefix() || is_hash_prefix()) {
                    rewind_and_set(State::Hostname);
                }
                break;
            case State::Username:
                if (is_char(token_index_, ':'))
                    change_state(State::Password, 1);
                else if (is_char(token_index_, '@'))
                    change_state(State::Hostname, 1);
                break;
            case State::Password:
                if (is_char(token_index_, '@')) change_state(State::Hostname, 1);
                break;
            case State::Hostname:
                // Counts brackets so that in "[::1]:80" only the last ":" begins the port.
                if (is_char(token_index_, '['))
                    ++ipv6_bracket_depth_;
                else if (is_char(token_index_, ']'))
                    --ipv6_bracket_depth_;
                else if (is_char(token_index_, ':') && ipv6_bracket_depth_ == 0)
                    change_state(State::Port, 1);
                else
                    leave_towards_path(State::Pathname);
                break;
            case State::Port:
                leave_towards_path(State::Pathname);
                break;
            case State::Pathname:
                if (is_search_prefix())
                    change_state(State::Search, 1);
                else if (is_hash_prefix())
                    change_state(State::Hash, 1);
                break;
            case State::Search:
                if (is_hash_prefix()) change_state(State::Hash, 1);
                break;
            case State::Hash:
            case State::Done:
                break;
        }
    }

    // The "/" is kept as the first character of the pathname, hence a skip of 0, while "?" and "#"
    // are dropped with a skip of 1.
    void leave_towards_path(State pathname) {
        if (is_char(token_index_, '/'))
            change_state(pathname, 0);
        else if (is_search_prefix())
            change_state(State::Search, 1);
        else if (is_hash_prefix())
            change_state(State::Hash, 1);
    }

    void after_protocol() {
        const std::string protocol = make_component_string();
        const Component component = Component::compile(protocol, canonicalise_protocol, PatternOptions{});
        protocol_is_special_ = component.matches_special_scheme();
        State next = State::Pathname;
        std::size_t skip = 1;
        if (is_char(token_index_ + 1, '/') && is_char(token_index_ + 2, '/')) {
            next = State::Authority;
            skip = 3;
        } else if (protocol_is_special_) {
            next = State::Authority;
        }
        change_state(next, skip);
    }

    std::optional<std::string>* field(State state) {
        switch (state) {
            case State::Protocol:
                return &result_.protocol;
            case State::Username:
                return &result_.username;
            case State::Password:
                return &result_.password;
            case State::Hostname:
                return &result_.hostname;
            case State::Port:
                return &result_.port;
            case State::Pathname:
                return &result_.pathname;
            case State::Search:
                return &result_.search;
            case State::Hash:
                return &result_.hash;
            default:
                return nullptr;
        }
    }

    static bool in(State s, std::initializer_list<State> states) {
        for (State x : states)
            if (x == s) return true;
        return false;
    }

    void change_state(State next, std::size_t skip) {
        // Must run before token_index_ moves, because the text saved is the span from
        // component_start_ to the current token.
        if (auto* target = field(state_)) *target = make_component_string();
        if (state_ != State::Init && next != State::Done) {
            using S = State;
            const bool before_host = in(state_, {S::Protocol, S::Authority, S::Username, S::Password});
            if (before_host && in(next, {S::Port, S::Pathname, S::Search, S::Hash}) && !result_.hostname) {
                result_.hostname = std::string();
            }
            if ((before_host || in(state_, {S::Hostname, S::Port})) && in(next, {S::Search, S::Hash}) &&
                !result_.pathname) {
                result_.pathname = protocol_is_special_ ? "/" : "";
            }
            if ((before_host || in(state_, {S::Hostname, S::Port, S::Pathname})) && next == S::Hash &&
                !result_.search) {
                result_.search = std::string();
            }
        }
        state_ = next;
        token_index_ += skip;
        component_start_ = token_index_;
        token_increment_ = 0;
    }

    void rewind() {
        token_index_ = component_start_;
        token_increment_ = 0;
    }
    void rewind_and_set(State state) {
        rewind();
        state_ = state;
    }

    // Lookahead such as token_index_ + 2 may pass the end; the last token then stands in for it.
    const Token& safe_token(std::size_t index) const {
        return index < tokens_.size() ? tokens_[index] : tokens_.back();
    }

    // The type check keeps a character that belongs to a name or a regular expression from acting
    // as a delimiter.
    bool is_char(std::size_t index, char32_t c) const {
        const Token& token = safe_token(index);
        if (token.value.size() != 1 || token.value[0] != c) return false;
        return token.type == TokenType::Char || token.type == TokenType::EscapedChar ||
               token.type == TokenType::InvalidChar;
    }

    bool is_search_prefix() const {
        if (is_char(token_index_, '?')) return true;
        // A "?" can also be the optional modifier. After a name, regular expression, closing brace
        // or asterisk it is one, so "/:id?" has no search, while "/a?b" starts one at "b".
        if (tokens_[token_index_].value != U"?") return false;
        if (token_index_ == 0) return true;
        const TokenType previous = safe_token(token_index_ - 1).type;
        return !(previous == TokenType::Name || previous == TokenType::Regexp || previous == TokenType::Close ||
                 previous == TokenType::Asterisk);
    }
    bool is_hash_prefix() const { return is_char(token_index_, '#'); }

    std::string make_component_string() const {
        const std::size_t start = safe_token(component_start_).index;
        const std::size_t end = tokens_[token_index_].index;
        return to_utf8(std::u32string_view(input_).substr(start, end - start));
    }

    // Must stay declared before tokens_: members are initialised in this order, and the tokenizer
    // reads input_.
    std::u32string input_;
    std::vector<Token> tokens_;
    UrlPatternInit result_;
    std::size_t component_start_ = 0;
    std::size_t token_index_ = 0;
    std::size_t token_increment_ = 1;
    int group_depth_ = 0;
    int ipv6_bracket_depth_ = 0;
    bool protocol_is_special_ = false;
    State state_ = State::Init;
};

}  // namespace

UrlPatternInit parse_constructor_string(std::string_view input) {
    return ConstructorStringParser(input).run();
}

}  // namespace urlkit::pattern
