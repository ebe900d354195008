#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// Listeners told of each change of an on/off flag. Raising calls the listeners present at that moment, first
// added first; a listener may add or remove listeners, which counts from the next raise.
class SwitchEvent {
public:
    using Listener = std::function<void(bool)>;
    using Token = std::uint64_t;

    // Answers the token that removes the listener again.
    Token Add(Listener listener);
    void Remove(Token token);
    void Clear() { listeners_.clear(); }
    bool HasListeners() const { return !listeners_.empty(); }
    std::size_t size() const { return listeners_.size(); }

    void Raise(bool value);

private:
    std::vector<std::pair<Token, Listener>> listeners_;
    Token next_ = 1;
};
