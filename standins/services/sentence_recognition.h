#pragma once

#include "standin_router.h"

// The cloud sentence recognition: POST "/" with "X-TC-Action: SentenceRecognition". The TC3
// signature is recomputed from the request as received and the service's own key (the
// SONARA_OSR_SECRET_KEY setting, with the app's default); a bad signature or a timestamp more
// than five minutes off gets an "Error". Audio louder than silence is recognised as the
// fixture sentence.
namespace SentenceRecognition {

bool handles(const IncomingRequest& request, const std::string& path);
StandinReply reply(const IncomingRequest& request);

}  // namespace SentenceRecognition
