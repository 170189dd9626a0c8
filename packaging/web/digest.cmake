# Digests of the page's files as browsers check them: "sha256-" and the
# SHA-256 digest in base64, as in a content security policy's hash source and
# in a request's integrity (Subresource Integrity).
#   kalvor_sri_digest(<out> TEXT <text>)   of a text
#   kalvor_sri_digest(<out> FILE <path>)   of a file's bytes
function(kalvor_sri_digest out kind input)
  if(kind STREQUAL "FILE")
    file(SHA256 "${input}" hex)
  else()
    string(SHA256 hex "${input}")
  endif()
  # The digest's 32 bytes, three at a time, as four characters of base64
  # each; the last two bytes as three characters and one "=".
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  set(base64 "")
  foreach(at RANGE 0 63 6)
    string(SUBSTRING "${hex}0000" ${at} 6 group)
    math(EXPR value "0x${group}")
    foreach(shift 18 12 6 0)
      math(EXPR index "(${value} >> ${shift}) & 63")
      string(SUBSTRING "${alphabet}" ${index} 1 character)
      string(APPEND base64 "${character}")
    endforeach()
  endforeach()
  string(SUBSTRING "${base64}" 0 43 base64)
  set(${out} "sha256-${base64}=" PARENT_SCOPE)
endfunction()
