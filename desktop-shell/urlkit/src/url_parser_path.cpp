// The basic URL parser: the file, path, query and fragment states.
#include "url_host.h"
#include "url_parser.h"
#include "url_percent.h"
#include "url_text.h"

namespace urlkit {

namespace detail {

// Recognises drive letters and dot segments and runs the parser's states from file URLs through
// path and query to the fragment. The path is one string in which each segment is preceded by a
// slash, so adding and removing segments are edits at its end. The file states settle the host and
// how much of the base is kept, then hand over to the path state, which encodes a segment into the
// buffer and resolves it at its delimiter. Query and fragment append the encoded rest of their
// part in one go. Handlers leave the position one short of the next byte to be read, since the
// main loop then adds one.
bool is_windows_drive_letter(std::string_view text) {
    return text.size() == 2 && is_ascii_alpha(text[0]) && (text[1] == ':' || text[1] == '|');
}

bool is_normalized_windows_drive_letter(std::string_view text) {
    return text.size() == 2 && is_ascii_alpha(text[0]) && text[1] == ':';
}

bool starts_with_windows_drive_letter(std::string_view text) {
    // The letter must stand alone as a segment: "C:/x" and "C|?q" match, "C:x" does not.
    if (text.size() < 2 || !is_windows_drive_letter(text.substr(0, 2))) return false;
    if (text.size() == 2) return true;
    char third = text[2];
    return third == '/' || third == '\\' || third == '?' || third == '#';
}

}  // namespace detail

namespace {

bool is_single_dot_segment(std::string_view segment) {
    // The dot may be written percent-encoded, in either case, and still counts as a dot.
    return segment == "." || detail::equals_ascii_ci(segment, "%2e");
}

bool is_double_dot_segment(std::string_view segment) {
    return segment == ".." || detail::equals_ascii_ci(segment, ".%2e") ||
           detail::equals_ascii_ci(segment, "%2e.") || detail::equals_ascii_ci(segment, "%2e%2e");
}

// The first segment of a (non-opaque) path in its serialised form.
std::string_view first_segment(std::string_view path) {
    if (path.empty()) return {};
    // Searching from 1 skips the leading slash: "/C:/x" gives "C:".
    std::size_t end = path.find('/', 1);
    return path.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
}

}  // namespace

void UrlParser::append_segment(std::string_view segment) {
    url_.path_ += '/';
    url_.path_.append(segment);
}

void UrlParser::shorten_path() {
    std::string& path = url_.path_;
    if (path.empty()) return;
    std::size_t last = path.rfind('/');
    // The drive of a file path is not removed, so ".." at "/C:" stays at "/C:".
    if (url_.scheme_ == "file" && last == 0 && detail::is_normalized_windows_drive_letter(first_segment(path)))
        return;
    // Cuts at the last slash: "/a/b" becomes "/a", and "/a" becomes empty.
    path.erase(last);
}

UrlParser::Step UrlParser::file() {
    set_scheme("file");
    // A file URL starts with an empty host, which the base or the file host state may replace.
    url_.host_kind_ = HostKind::Empty;
    url_.host_.clear();
    int ch = c();
    if (ch == '/' || ch == '\\') {
        state_ = ParserState::FileSlash;
    } else if (base_ && base_->scheme_ == "file") {
        url_.host_kind_ = base_->host_kind_;
        url_.host_ = base_->host_;
        url_.path_ = base_->path_;
        url_.query_ = base_->query_;
        if (!begin_query_or_fragment(ch) && ch != kEof) {
            url_.query_.reset();
            // A drive letter in the input starts a path of its own, so nothing of the base's path
            // is kept.
            if (detail::starts_with_windows_drive_letter(rest_from(pointer_))) {
                url_.path_.clear();
            } else {
                shorten_path();
            }
            state_ = ParserState::Path;
            --pointer_;
        }
    } else {
        state_ = ParserState::Path;
        --pointer_;
    }
    return Step::Next;
}

UrlParser::Step UrlParser::file_slash() {
    int ch = c();
    if (ch == '/' || ch == '\\') {
        state_ = ParserState::FileHost;
        return Step::Next;
    }
    if (base_ && base_->scheme_ == "file") {
        url_.host_kind_ = base_->host_kind_;
        url_.host_ = base_->host_;
        std::string_view base_drive = first_segment(base_->path_);
        if (!detail::starts_with_windows_drive_letter(rest_from(pointer_)) &&
            detail::is_normalized_windows_drive_letter(base_drive))
            append_segment(base_drive);
    }
    state_ = ParserState::Path;
    --pointer_;
    return Step::Next;
}

UrlParser::Step UrlParser::file_host() {
    int ch = c();
    if (ch != kEof && ch != '/' && ch != '\\' && ch != '?' && ch != '#') {
        buffer_ += static_cast<char>(ch);
        return Step::Next;
    }
    // Steps back once for all the branches below, so the path states see the delimiter again.
    --pointer_;
    if (!override_ && detail::is_windows_drive_letter(buffer_)) {
        // A drive letter after "file://" is the path's start; the buffer
        // goes on into the path state.
        state_ = ParserState::Path;
        return Step::Next;
    }
    if (buffer_.empty()) {
        url_.host_kind_ = HostKind::Empty;
        url_.host_.clear();
        if (override_) return Step::Done;
        state_ = ParserState::PathStart;
        return Step::Next;
    }
    if (!set_host_from_buffer()) return Step::Fail;
    if (url_.host_kind_ == HostKind::Domain && url_.host_ == "localhost") {
        url_.host_kind_ = HostKind::Empty;
        url_.host_.clear();
    }
    if (override_) return Step::Done;
    buffer_.clear();
    state_ = ParserState::PathStart;
    return Step::Next;
}

UrlParser::Step UrlParser::path_start() {
    int ch = c();
    if (special()) {
        state_ = ParserState::Path;
        if (ch != '/' && ch != '\\') --pointer_;
    } else if (!override_ && ch == '?') {
        url_.query_.emplace();
        state_ = ParserState::Query;
    } else if (!override_ && ch == '#') {
        url_.fragment_.emplace();
        state_ = ParserState::Fragment;
    } else if (ch != kEof) {
        state_ = ParserState::Path;
        if (ch != '/') --pointer_;
    } else if (override_ && url_.host_kind_ == HostKind::None) {
        // Without a host, an empty path set through an override still gets one empty segment, "/".
        append_segment("");
    }
    return Step::Next;
}

void UrlParser::finish_path_segment(int ch) {
    bool slash = is_slash(ch);
    if (is_double_dot_segment(buffer_)) {
        shorten_path();
        // If ".." comes last, an empty segment keeps the closing slash: "/a/b/.." becomes "/a/".
        // When a slash follows, the next segment brings its own, so "/a/b/../c" gives "/a/c".
        if (!slash) append_segment("");
    } else if (is_single_dot_segment(buffer_)) {
        if (!slash) append_segment("");
    } else {
        // Only the first segment of a file path can be a drive, and its "|" is rewritten: "C|" is
        // stored as "C:".
        if (url_.scheme_ == "file" && url_.path_.empty() && detail::is_windows_drive_letter(buffer_))
            buffer_[1] = ':';
        append_segment(buffer_);
    }
    buffer_.clear();
}

UrlParser::Step UrlParser::path() {
    // With an override "?" and "#" do not end the path; they are encoded as part of the segment.
    auto ends_segment = [this](int ch) {
        return ch == kEof || is_slash(ch) || (!override_ && (ch == '?' || ch == '#'));
    };
    int ch = c();
    if (!ends_segment(ch)) {
        std::ptrdiff_t end = pointer_;
        while (!ends_segment(at(end))) ++end;
        // The buffer holds encoded text here, so its length says nothing about how far the input
        // was read.
        detail::append_encoded(buffer_, input_.substr(static_cast<std::size_t>(pointer_),
                                                      static_cast<std::size_t>(end - pointer_)),
                               EncodeSet::Path);
        pointer_ = end - 1;
        return Step::Next;
    }
    finish_path_segment(ch);
    // Has an effect only at "?" or "#". After a slash the state stays as it is and the next
    // segment begins.
    begin_query_or_fragment(ch);
    return Step::Next;
}

// At "?" the query begins, at "#" the fragment; any other code point leaves
// the state as it is and answers false.
bool UrlParser::begin_query_or_fragment(int ch) {
    if (ch == '?') {
        url_.query_.emplace();
        state_ = ParserState::Query;
        return true;
    }
    if (ch == '#') {
        url_.fragment_.emplace();
        state_ = ParserState::Fragment;
        return true;
    }
    return false;
}

UrlParser::Step UrlParser::opaque_path() {
    int ch = c();
    if (begin_query_or_fragment(ch)) {
        // the query or the fragment follows
    } else if (ch == ' ') {
        // A space right before the query or fragment is encoded, so that
        // the path does not end in a space once those are removed.
        int next = at(pointer_ + 1);
        url_.path_ += (next == '?' || next == '#') ? "%20" : " ";
    } else if (ch != kEof) {
        std::ptrdiff_t i = pointer_;
        // Takes the run up to the next delimiter or space; a space has to go back through the
        // branch above, which looks at the byte after it.
        for (int next = ch; next != kEof && next != '?' && next != '#' && next != ' '; next = at(++i))
            detail::append_encoded_byte(url_.path_, static_cast<unsigned char>(next), EncodeSet::C0Control);
        pointer_ = i - 1;
    }
    return Step::Next;
}

UrlParser::Step UrlParser::query() {
    int ch = c();
    if (ch == kEof) return Step::Next;
    if (ch == '#' && !override_) {
        url_.fragment_.emplace();
        state_ = ParserState::Fragment;
        return Step::Next;
    }
    std::size_t start = static_cast<std::size_t>(pointer_);
    // With an override there is no fragment to split off, so "#" belongs to the query and the
    // whole rest is taken.
    std::size_t end = override_ ? input_.size() : input_.find('#', start);
    if (end == std::string_view::npos) end = input_.size();
    // The states before this one have already created the query; an override that starts here may
    // find none.
    if (!url_.query_) url_.query_.emplace();
    detail::append_encoded(*url_.query_, input_.substr(start, end - start),
                           special() ? EncodeSet::SpecialQuery : EncodeSet::Query);
    pointer_ = static_cast<std::ptrdiff_t>(end) - 1;
    return Step::Next;
}

UrlParser::Step UrlParser::fragment() {
    if (c() == kEof) return Step::Next;
    // Creates the fragment if an override started here; otherwise it exists and is empty.
    if (!url_.fragment_) url_.fragment_.emplace();
    detail::append_encoded(*url_.fragment_, rest_from(pointer_), EncodeSet::Fragment);
    // Leaves the last byte as the current one, so the loop calls this state once more at the end
    // of input and then stops.
    pointer_ = size() - 1;
    return Step::Next;
}

}  // namespace urlkit
