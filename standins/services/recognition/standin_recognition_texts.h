#pragma once

// The fixed texts the stand-in's speech recognition answers, shared with the tests that check
// what the app makes of them.
namespace StandinRecognitionTexts {

// Every segment louder than silence, from the cloud sentence recognition.
inline constexpr char kSentence[] = "今天天气很好";
// Every finished order of the file transcription.
inline constexpr char kTranscript[] = "今天天气很好我们去公园散步";

}  // namespace StandinRecognitionTexts
