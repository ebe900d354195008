/*
 * Writes the game data record as compact JSON text and reads it back, with one table of member
 * names and field pointers driving both directions. Reading starts from a default record, and the
 * parser's events overwrite single fields as they arrive, so whatever is not reached or not usable
 * keeps its default. A depth counter and the latest key tell the event handlers whether a value
 * belongs to the root, to "player" or to something deeper that is ignored. Problems are gathered
 * during the parse and joined into one warning after it.
 */
#include "data/game_data_json.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <vector>

#include "platform/core/debug.h"

namespace {

using Json = nlohmann::json;

// The members of "player", in the order they are written.
struct Member {
    std::string_view name;
    Decimal Player::*field;
};
// The table's order is the output order, and a member's index here is also its index in
// RecordReader::seen. A member added here is written, read and checked for absence without further
// code.
const std::array<Member, 3> kMembers = {{
    {"TurnSpeed", &Player::TurnSpeed},
    {"Speed", &Player::Speed},
    {"Money", &Player::Money},
}};

// Walks the text as a stream of events, so that the decimals are read from their own digits (never through a
// binary floating-point number) and every member read before a syntax error is kept.
class RecordReader {
public:
    GameData record;
    std::vector<std::string> problems;
    // Marks members that turned up with any value, usable or not, so that only truly absent ones
    // are reported as missing.
    std::array<bool, kMembers.size()> seen{};
    bool rootIsObject = false;
    bool playerSeen = false;

    bool null() { return Scalar("null"); }
    bool boolean(bool) { return Scalar("true or false"); }
    bool number_integer(Json::number_integer_t v) { return Number(Decimal(v), ""); }
    // The parser sends non-negative integers here and negative ones to number_integer. The value
    // goes through its decimal text.
    bool number_unsigned(Json::number_unsigned_t v) { return Number(Decimal::Parse(std::to_string(v)), ""); }
    bool number_float(Json::number_float_t, const Json::string_t& text) { return Number(Decimal::Parse(text), text); }
    bool string(Json::string_t&) { return Scalar("text"); }
    bool binary(Json::binary_t&) { return Scalar("bytes"); }
    bool key(Json::string_t& k) {
        key_ = k;
        return true;
    }
    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        problems.push_back("it is not valid JSON from byte " + std::to_string(position));
        // Returning false ends the parse, whereas the other handlers return true even after noting
        // a problem, so that later members are still read.
        return false;
    }

private:
    bool InPlayer() const { return playerDepth_ >= 0 && depth_ == playerDepth_; }

    // A value other than a number or a container.
    bool Scalar(std::string_view kind) {
        NotAContainer(kind);
        if (InPlayer()) NotANumber(std::string(kind));
        return true;
    }
    bool Number(std::optional<Decimal> value, const std::string& text) {
        NotAContainer("a number");
        if (!InPlayer()) return true;
        const std::size_t i = CurrentMember();
        if (i == kMembers.size()) return true;
        // Set even when the value does not fit, which avoids a second report of the same member as
        // missing. If a member occurs twice, the later usable number wins.
        seen[i] = true;
        if (value)
            record.player.*kMembers[i].field = *value;
        else
            problems.push_back("\"" + key_ + "\" is the number " + text + ", beyond a decimal");
        return true;
    }
    // A value that is not an object or a list, where the root or "player" must be an object.
    void NotAContainer(std::string_view kind) {
        if (depth_ == 0) problems.push_back("it is a lone value, not an object");
        if (depth_ == 1 && key_ == "player")
            problems.push_back("\"player\" is " + std::string(kind) + ", not an object");
    }
    void NotANumber(const std::string& kind) {
        const std::size_t i = CurrentMember();
        if (i == kMembers.size()) return;
        seen[i] = true;
        problems.push_back("\"" + key_ + "\" is " + kind + ", not a number");
    }
    // The index in kMembers of the member named by the current key; kMembers.size() for none.
    std::size_t CurrentMember() const {
        std::size_t i = 0;
        while (i < kMembers.size() && kMembers[i].name != key_) ++i;
        return i;
    }
    bool Open(bool object) {
        if (depth_ == 0) {
            rootIsObject = object;
            if (!object) problems.push_back("it is a list, not an object");
        } else if (depth_ == 1 && key_ == "player") {
            if (object) {
                playerSeen = true;
                // The depth is raised only below, hence the + 1: the root's members sit at depth
                // 1, so those of "player" sit at depth 2.
                playerDepth_ = depth_ + 1;
            } else {
                problems.push_back("\"player\" is a list, not an object");
            }
        } else if (InPlayer()) {
            NotANumber(object ? "an object" : "a list");
        }
        ++depth_;
        key_.clear();
        return true;
    }
    bool Close() {
        --depth_;
        // With playerDepth_ 2, closing a container nested in "player" goes from 3 to 2 and stays
        // inside it; closing "player" itself goes from 2 to 1 and leaves it.
        if (depth_ < playerDepth_) playerDepth_ = -1;
        return true;
    }

    int depth_ = 0;
    int playerDepth_ = -1;
    std::string key_;
};

}  // namespace

std::string GameDataToJson(const GameData& record) {
    std::string out = "{\"player\":{";
    for (std::size_t i = 0; i < kMembers.size(); ++i) {
        if (i > 0) out += ',';
        out += '"';
        out += kMembers[i].name;
        out += "\":";
        out += (record.player.*kMembers[i].field).ToString();
    }
    out += "}}";
    return out;
}

GameData GameDataFromJson(std::string_view text) {
    RecordReader reader;
    try {
        nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
    } catch (const std::exception& e) {
        // The reader lives outside the try block, so members stored before the exception are still
        // returned.
        reader.problems.push_back(std::string("it could not be read (") + e.what() + ")");
    }
    // Only for an otherwise clean parse, such as "{}"; a "player" of the wrong kind or a syntax
    // error has already been reported.
    if (reader.rootIsObject && !reader.playerSeen && reader.problems.empty())
        reader.problems.push_back("it has no \"player\" object");
    if (reader.playerSeen) {
        // For {"player":{"Speed":5}} this reports "TurnSpeed" and "Money", while Speed becomes 5.
        for (std::size_t i = 0; i < kMembers.size(); ++i)
            if (!reader.seen[i]) reader.problems.push_back("\"" + std::string(kMembers[i].name) + "\" is missing");
    }
    if (!reader.problems.empty()) {
        std::string line = "saved game data record: ";
        for (std::size_t i = 0; i < reader.problems.size(); ++i) line += (i ? "; " : "") + reader.problems[i];
        engine::Debug::LogWarning(line + "; what could not be read keeps its default");
    }
    return reader.record;
}
