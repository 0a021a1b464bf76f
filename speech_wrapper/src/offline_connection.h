#pragma once

#include <cstdint>
#include <string>

#include "connection.h"
#include "soe_engine.h"

namespace quillon {

// A connection evaluated by the offline engine, on the threads of the export calls.
class OfflineConnection final : public Connection {
public:
    using Connection::Connection;

    Error initSession() override;
    Error sendSession() override;
    void runEvaluate() override;
    Error feed(Bytes piece) override;
    Error stop() override;

private:
    // The session request the engine accepted, kept for the "params" of the result.
    struct AcceptedSession {
        std::int64_t looseness = 0;
        std::string sampleRate;
        std::int64_t scale = 0;
        float ratio = 0;
        std::string params;
    };

    Error initSoeModel(const std::string& lang);
    Error releaseSoeModel(const std::string& lang);
    Error setSoeData(const Bytes& bytes);
    Error sendPiece(Bytes piece, bool lastPacket);
    void logSetDataSummary(const std::string& status, const std::string& detail);
    std::string resultText(const nlohmann::json& result) const;
    std::string makeId() const;

    bool firstPacket_ = false;
    std::string version_;
    AcceptedSession sessionConfig_;
    // The last piece seen so far: it is sent once more audio follows, or at stop as the
    // last packet.
    std::optional<Bytes> heldPiece_;
    std::int64_t setDataTotalBytes_ = 0;
    std::int64_t setDataCalls_ = 0;
    std::int64_t setDataChunks_ = 0;
    std::int64_t setDataTailBytes_ = 0;
    bool setDataLogged_ = false;
};

}  // namespace quillon
