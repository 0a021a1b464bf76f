/* C interface of the speech-evaluation wrapper `quillon`. The host opens the library at run time
 * and binds these exports by name; no C++ type crosses this boundary. */
#ifndef QUILLON_H
#define QUILLON_H

#include <stdbool.h>
#include <stdint.h>

#if defined(_WIN32)
#define QUILLON_EXPORT __declspec(dllexport)
#else
#define QUILLON_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Parameters of one evaluation, read once by `start`. A NULL text reads as empty. */
typedef struct EvaluationParams {
    int32_t looseness;
    int32_t connectTimeout;
    int32_t responseTimeout;
    int32_t scale;
    int32_t sampleRate;
    float ratio;
    bool audioUrl;
    bool realtime;
    int32_t maxPrefixSilence;
    int32_t maxSuffixSilence;
    int32_t maxPrefixSilenceMs;
    int32_t maxSuffixSilenceMs;
    int32_t connti;
    int32_t mini;
    const char* precision;
    const char* clientData;
    int32_t evaluateMode; /* 0: offline engine; anything else: online service */
    const char* format; /* "mp3" for MP3 data; anything else: 16-bit PCM, maybe with a WAV header */
    const char* langType;
    const char* userId;
    const char* paramsJson;
} EvaluationParams;

/* Texts handed to a callback belong to the library and are valid only during the call. */
typedef void (*onStartSuccess)(const char* connId, void* userData);
typedef void (*onResult)(const char* connId, void* userData, const char* result);
typedef void (*onWarning)(const char* connId, void* userData, const char* code,
                          const char* message);
typedef void (*onError)(const char* connId, void* userData, const char* code, const char* message);

QUILLON_EXPORT void setStoragePath(const char* path);
QUILLON_EXPORT void setModelPath(const char* path);
QUILLON_EXPORT void setServerAPI(const char* url);
QUILLON_EXPORT void setI18n(const char* language);
QUILLON_EXPORT void setLogEnabled(bool enabled);

/* Returns a newly allocated connection id (owned by the caller, from malloc) or NULL. */
QUILLON_EXPORT char* start(const char* appId, const char* appSecret, const EvaluationParams* params,
                           void* userData, onStartSuccess startSuccess, onResult result,
                           onWarning warning, onError error);
QUILLON_EXPORT void feed(const char* connId, const void* data, int32_t length);
QUILLON_EXPORT void stop(const char* connId);

#ifdef __cplusplus
}
#endif

#endif /* QUILLON_H */
