#ifndef SONARA_SOE_H
#define SONARA_SOE_H

/*
 * The offline speech-evaluation engine's C interface (a stand-in built from the audio it is fed).
 *
 * Every call takes one JSON request text (NUL-terminated UTF-8) and writes one JSON reply text,
 * NUL-terminated, into `reply`, never more than `capacity` bytes including the NUL. A reply
 * that does not fit is refused: the call writes the short error reply {"error_code": ...,
 * "message": ...} when that fits, otherwise the empty text (when capacity > 0), and returns a
 * non-zero code. Every reply holds "error_code" (0 = success) and "message"; the return value
 * equals "error_code".
 *
 * Requests and their replies:
 * - soe_init_model    {"config_path", "lang", "sample_rate"}
 *                     -> + "config_path", "lang", "max_conn", "sample_rate"
 * - soe_init_session  {"lang", "sample_rate", "uuid"} -> + "lang", "sample_rate", "uuid"
 * - soe_reset_session {"lang", "looseness", "scale", "ratio", "sample_rate", "format", "new_id",
 *                      "old_id", "realtime", optional "maxPrefixSilence", "maxSuffixSilence",
 *                      "maxPrefixSilenceMs", "maxSuffixSilenceMs", "connti", "params"}
 *                     renames the session "old_id" to "new_id" and starts a new utterance with
 *                     "params" ("mode", "refText") -> + "lang", "sample_rate", "uuid"
 * - soe_set_data      {"bool_last_packet", "lang", "sample_rate", "wav_data_size", "uuid"} and
 *                     `audio`, "wav_data_size" bytes of 16-bit little-endian mono PCM
 *                     -> + "uuid", "result" {"received_bytes"}
 * - soe_get_result    {"lang", "sample_rate", "uuid"} -> + "uuid", "result" (the evaluation of
 *                     everything fed since the last reset; may be asked for again)
 * - soe_release_session {"lang", "sample_rate", "uuid"}
 * - soe_release_model {"lang", "sample_rate"}
 * - soe_release_all   any request: releases every session and model
 * - soe_get_version   "" -> {"version"}
 *
 * The model config (model/soe/<lang>/config, a JSON object) holds the language tag, "max_conn",
 * the levels the analysis uses and the readings of characters given without one; a missing or
 * malformed config makes soe_init_model fail with SOE_ERR_MODEL_CONFIG. The result is derived
 * from the audio alone: the reference spread over the voiced span, mostly silent slots become
 * deleted characters, loudness gives "volume" and "snr". The environment variable
 * SOE_STANDIN_SCORES may name a JSON file that pins scores per character, read at every
 * soe_get_result: {"好": {"initial": 90, "final": 80, "tone": 70}, "花": {"type": "delete"}}.
 */

#ifdef __cplusplus
extern "C" {
#endif

/* Error codes of "error_code". */
#define SOE_OK 0
#define SOE_ERR_BAD_REQUEST 10001     /* not JSON, or a member missing or of the wrong type */
#define SOE_ERR_MODEL_CONFIG 10002    /* the model config is missing or malformed */
#define SOE_ERR_NO_MODEL 10003        /* the language's model is not initialised */
#define SOE_ERR_NO_SESSION 10004      /* no session of that uuid */
#define SOE_ERR_SESSION_LIMIT 10005   /* the model's "max_conn" sessions exist */
#define SOE_ERR_BAD_PARAMS 10006      /* "params" without a readable "refText" */
#define SOE_ERR_BAD_AUDIO 10007       /* a negative size, or no audio for a positive one */
#define SOE_ERR_REPLY_TOO_SMALL 10008 /* the reply does not fit the caller's buffer */
#define SOE_ERR_SCORE_PINS 10009      /* the pinned-scores file cannot be read */
#define SOE_ERR_NO_UTTERANCE 10010    /* a result asked for before the session was reset */
#define SOE_ERR_INTERNAL 10099

#if defined(__GNUC__)
#define SOE_API __attribute__((visibility("default")))
#else
#define SOE_API
#endif

SOE_API int soe_init_model(char* reply, int capacity, const char* request);
SOE_API int soe_init_session(char* reply, int capacity, const char* request);
SOE_API int soe_reset_session(char* reply, int capacity, const char* request);
SOE_API int soe_set_data(char* reply, int capacity, const char* request, const char* audio);
SOE_API int soe_get_result(char* reply, int capacity, const char* request);
SOE_API int soe_release_session(char* reply, int capacity, const char* request);
SOE_API int soe_release_model(char* reply, int capacity, const char* request);
SOE_API int soe_release_all(char* reply, int capacity, const char* request);
SOE_API int soe_get_version(char* reply, int capacity, const char* request);

#ifdef __cplusplus
}
#endif

#endif /* SONARA_SOE_H */
