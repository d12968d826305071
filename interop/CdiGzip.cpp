/*
 * Packs and unpacks gzip data held in strings. Unpack inflates piece by piece against a size
 * limit, while Pack compresses in a single call; both ask zlib for the gzip wrapper by adding 16
 * to the window bits.
 */
#include "CdiGzip.h"

#include <zlib.h>

bool CdiGzip::IsGzip(const std::string& bytes)
{
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
           static_cast<unsigned char>(bytes[1]) == 0x8b;
}

bool CdiGzip::Unpack(const std::string& packed, std::string& out, std::string& error, std::size_t maxBytes)
{
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        error = "the gzip reader could not start";
        return false;
    }
    out.clear();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    // The result grows by at most 64 KiB between two checks of the limit, so a small input cannot
    // expand far past maxBytes. A result of exactly maxBytes is accepted.
    char buffer[64 * 1024];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            break;
        }
        out.append(buffer, sizeof buffer - stream.avail_out);
        if (out.size() > maxBytes) {
            inflateEnd(&stream);
            error = "the compressed file unpacks to more than " + std::to_string(maxBytes / (1024 * 1024)) +
                    " MB";
            out.clear();
            return false;
        }
        // Room left in the buffer means inflate had no more output to give. With the input used up
        // as well, the stream can never reach its end.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            status = Z_BUF_ERROR; // input ended before the stream did
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        error = status == Z_BUF_ERROR ? "the compressed file is truncated" : "the compressed file is damaged";
        out.clear();
        return false;
    }
    return true;
}

std::string CdiGzip::Pack(const std::string& text)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size for these settings, so one Z_FINISH call has room for
    // everything; total_out then trims the string to the real length.
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}
