// URLDownloadToFileW over libcurl, into a temporary file beside the target that is renamed
// over it once the body is complete.
#include "gdi/Download.h"

#include "core/CString.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr curl_off_t kMaxBody = 64 * 1024 * 1024;
constexpr long kConnectSeconds = 5;
// Slower than this many bytes a second for that many seconds counts as stalled.
constexpr long kLowSpeedBytes = 1024;
constexpr long kLowSpeedSeconds = 5;

bool HasScheme(const std::string& url, const char* scheme)
{
    const size_t n = std::char_traits<char>::length(scheme);
    if (url.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (char(std::tolower((unsigned char)url[i])) != scheme[i])
            return false;
    return true;
}

struct Sink {
    std::FILE* file = nullptr;
    curl_off_t written = 0;
};

size_t Write(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    sink->written += curl_off_t(bytes);
    if (sink->written > kMaxBody)
        return 0; // aborts the transfer
    return std::fwrite(data, 1, bytes, sink->file);
}

} // namespace

HRESULT URLDownloadToFileW(IUnknown*, LPCWSTR url, LPCWSTR fileName, DWORD, IBindStatusCallback*)
{
    if (!url || !fileName || !*url || !*fileName)
        return E_INVALIDARG;
    const std::string address = CString(url).ToUtf8();
    if (!HasScheme(address, "http://") && !HasScheme(address, "https://"))
        return INET_E_UNKNOWN_PROTOCOL;
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    const std::string target = CString(fileName).ToUtf8();
    std::string partial = target + ".part-XXXXXX";
    const int fd = mkstemp(partial.data());
    if (fd < 0)
        return INET_E_DOWNLOAD_FAILURE;
    fchmod(fd, 0644); // an ordinary file, not mkstemp's private one
    Sink sink;
    sink.file = fdopen(fd, "wb");
    if (!sink.file) {
        close(fd);
        std::remove(partial.c_str());
        return INET_E_DOWNLOAD_FAILURE;
    }

    CURL* curl = curl_easy_init();
    CURLcode code = CURLE_FAILED_INIT;
    if (curl) {
        curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        // A paint waits for the download: a server that does not answer, or stalls, ends it in
        // a few seconds.
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytes);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, kMaxBody);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        code = curl_easy_perform(curl);
        curl_easy_cleanup(curl);
    }
    const bool flushed = std::fclose(sink.file) == 0;
    if (code == CURLE_OK && flushed && std::rename(partial.c_str(), target.c_str()) == 0)
        return S_OK;
    std::remove(partial.c_str());
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT: return INET_E_RESOURCE_NOT_FOUND;
    case CURLE_UNSUPPORTED_PROTOCOL: return INET_E_UNKNOWN_PROTOCOL;
    default: return INET_E_DOWNLOAD_FAILURE;
    }
}
