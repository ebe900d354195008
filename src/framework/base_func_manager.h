#pragma once

#include <string_view>

#include "framework/base_behaviour.h"

// Base of the function managers that FuncManager files by class name. Each derived class declares
//   static constexpr std::string_view kClassName = "<its class name>";
// and answers it from ClassName().
class BaseFuncManager : public BaseBehaviour {
public:
    virtual std::string_view ClassName() const = 0;

protected:
    void OnStart() override {}
    void OnFrame() override {}
};
