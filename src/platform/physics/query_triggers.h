#pragma once

namespace engine {

// Whether a query (sphere overlap, ray cast) reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

}  // namespace engine
