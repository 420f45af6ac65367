// MD5 (RFC 1321) of a byte string, as 32 lower-case hexadecimal digits. Used for the signatures
// the first-open endpoint expects and nothing that needs secrecy.
#pragma once

#include <string>
#include <string_view>

namespace nightwall {

std::string Md5Hex(std::string_view bytes);

}  // namespace nightwall
