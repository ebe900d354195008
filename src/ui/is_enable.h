#pragma once

// A yes-or-no setting of a marker.
enum class IsEnable { No = 0, Yes = 1 };
