/*
 * Runs one blocking HTTP GET through libcurl and turns the outcome into a WebResult. The curl
 * callbacks share a Transfer on curlGet's stack: onData collects the body up to the size cap, and
 * onProgress polls the caller's stop flag. Afterwards the size flag is judged first, then curl's
 * own code through kindOf, and last the HTTP status.
 */
#include "platform/net/curl_get.h"

#include <curl/curl.h>

#include <mutex>

namespace eng::detail {

namespace {

// Must outlive the curl handle that points to it. onProgress reads stop without a null check, so
// it has to be set before the transfer starts.
struct Transfer {
  std::string body;
  size_t maxBytes = 0;
  bool tooLarge = false;
  const std::atomic<bool>* stop = nullptr;
};

size_t onData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // A body of exactly maxBytes is accepted. With a cap of 10 and 8 bytes held, 2 more fit, while 3
  // more end the transfer with none of that chunk kept.
  if (t->body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  t->body.append(data, n);
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A nonzero return makes curl end with CURLE_ABORTED_BY_CALLBACK, which kindOf reports as
  // Canceled.
  return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

WebError kindOf(CURLcode c) {
  switch (c) {
    case CURLE_OPERATION_TIMEDOUT:
      return WebError::TimedOut;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
      return WebError::ConnectionFailed;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return WebError::BadAddress;
    case CURLE_ABORTED_BY_CALLBACK:
      return WebError::Canceled;
    default:
      return WebError::Other;
  }
}

}  // namespace

WebResult curlGet(const std::string& url, int timeoutMs, size_t maxBytes,
                  const std::atomic<bool>& stop) {
  // Requests may start on several threads at once; call_once makes the others wait until curl's
  // global setup has finished.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  WebResult r;
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = WebError::Other;
    r.message = "cannot start a request";
    return r;
  }
  Transfer t;
  t.maxBytes = maxBytes;
  t.stop = &stop;
  char errors[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Only web addresses, also after a redirect: a server cannot send us to file: or elsewhere.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  // The total limit includes connecting. curl takes 0 as no total limit, so callers must pass a
  // positive value.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutMs));
  // Signals cannot be used for time-outs on a thread other than the main one.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "drivetown");
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  // curl calls the progress function only with NOPROGRESS off; without this line the stop flag
  // would go unread.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);

  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);

  r.response.status = static_cast<int>(status);
  // Checked before the curl code, because onData's refusal shows up there as a write error and
  // would be reported as Other.
  if (t.tooLarge) {
    r.error = WebError::TooLarge;
    r.message = "the answer is longer than " + std::to_string(maxBytes) + " bytes";
    return r;
  }
  if (code != CURLE_OK) {
    r.error = kindOf(code);
    // The buffer holds the more detailed text but can be empty; then curl's general text for the
    // code is used.
    r.message = errors[0] ? errors : curl_easy_strerror(code);
    return r;
  }
  // The body is kept for a non-2xx status too, so a 404 result carries both the error and the page
  // sent with it.
  r.response.body = std::move(t.body);
  if (status < 200 || status > 299) {
    r.error = WebError::HttpStatus;
    r.message = "HTTP " + std::to_string(status);
  }
  return r;
}

}  // namespace eng::detail
