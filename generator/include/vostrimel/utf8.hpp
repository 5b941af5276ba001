#pragma once

#include <string>
#include <string_view>

namespace vostrimel {

/// `text` in UTF-8, e.g. U"Käse" → "K\xC3\xA4se". A value that is no Unicode
/// scalar value (a surrogate, U+D800..U+DFFF, or anything above U+10FFFF)
/// becomes U+FFFD, so the result is always well-formed UTF-8.
std::string ToUtf8(std::u32string_view text);

/// UTF-8 `bytes` as one element per character. Ill-formed input never fails:
/// each maximal ill-formed subsequence (a stray continuation byte, a truncated
/// sequence, an overlong form, an encoded surrogate, a value above U+10FFFF)
/// becomes one U+FFFD, as the Unicode standard recommends.
std::u32string FromUtf8(std::string_view bytes);

} // namespace vostrimel
