/*
 * Wraps curl's address parser and escaping for the rest of the network code. Parsing reduces an
 * address to a lower-case scheme and host, the form in which hosts are compared, and reports a
 * refusal as text fit for a log line. Running out of memory throws instead.
 */
#include "platform/net/WebAddress.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <new>

namespace engine::net {
namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// curl takes length 0 to mean "measure the text", which still gives an empty result for an empty
// string.
std::string Escaped(const std::string& text)
{
    // The handle argument has been ignored since curl 7.82.
    std::unique_ptr<char, decltype(&curl_free)> escaped(curl_easy_escape(nullptr, text.data(), int(text.size())), &curl_free);
    if (!escaped) throw std::bad_alloc();
    return escaped.get();
}

}  // namespace

std::string Printable(std::string_view text)
{
    constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, pass unchanged. A line feed comes
    // out as \x0a.
    for (const unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

const char* ToString(HttpMethod method) { return method == HttpMethod::Post ? "POST" : "GET"; }

std::optional<WebAddress> ParseWebAddress(const std::string& url, std::string& error)
{
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    if (!parsed) throw std::bad_alloc();
    // With no flags set curl does not guess a scheme, so "example.com/a.png" is refused here.
    if (const CURLUcode code = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0); code != CURLUE_OK) {
        error = "\"" + Printable(url) + "\" is not a web address (" + curl_url_strerror(code) + ")";
        return std::nullopt;
    }
    // A part the address lacks comes back as an empty string, which the checks below turn into an
    // error.
    const auto part = [&](CURLUPart which) {
        char* text = nullptr;
        std::string value;
        if (curl_url_get(parsed.get(), which, &text, 0) == CURLUE_OK && text) value = text;
        curl_free(text);
        return value;
    };
    WebAddress address{Lower(part(CURLUPART_SCHEME)), Lower(part(CURLUPART_HOST))};
    if (address.scheme != "http" && address.scheme != "https") {
        error = "\"" + Printable(url) + "\" uses " + Printable(address.scheme) + ", and only http and https are allowed";
        return std::nullopt;
    }
    if (address.host.size() > 2 && address.host.front() == '[' && address.host.back() == ']')
        address.host = address.host.substr(1, address.host.size() - 2);
    if (address.host.empty()) {
        error = "\"" + Printable(url) + "\" names no host";
        return std::nullopt;
    }
    return address;
}

// An empty list matches nothing: the default of the url's own host has to be filled in before the
// call.
bool IsAllowedHost(const std::string& host, const std::vector<std::string>& allowedHosts)
{
    const std::string wanted = Lower(host);
    return std::any_of(allowedHosts.begin(), allowedHosts.end(), [&](const std::string& h) { return Lower(h) == wanted; });
}

std::string EncodeForm(const std::vector<FormField>& form)
{
    std::string body;
    for (const auto& field : form) {
        // Each field adds at least "=", so the separator is right even after an empty name. Fields
        // a="1 2" and b="&" give "a=1%202&b=%26".
        if (!body.empty()) body += '&';
        body += Escaped(field.name) + "=" + Escaped(field.value);
    }
    return body;
}

std::string EscapeURL(const std::string& text) { return Escaped(text); }

}  // namespace engine::net
