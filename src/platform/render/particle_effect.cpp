/*
 * Runs particles on the context's scaled clock. Enabling reserves room, registers with the render
 * scene and may call Play; each Simulate then places waiting particles, ages and moves the live
 * ones, and last emits what bursts and rate owe. Emission progress (emittedUntil_) counts from
 * startedAt_, while simulatedAt_ is a reading of the clock itself. The particle list has no
 * lasting order, because a dead particle's place is taken by the last one.
 */
#include "platform/render/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine_context.h"
#include "platform/core/transform.h"
#include "platform/render/render_scene.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
// A looping cycle never counts as shorter than this, so a zero duration cannot stall the burst walk.
constexpr double kShortestCycle = 0.05;

}  // namespace

void ParticleEffect::Seed() {
    // Seeds once per effect, so playing again continues the random sequence, and changing
    // randomSeed after the first emission has no effect.
    if (seeded_) return;
    random_.Seed(randomSeed != 0 ? randomSeed : context().Service<RenderScene>().NextParticleSeed());
    seeded_ = true;
}

void ParticleEffect::Play() {
    Seed();
    playing_ = true;
    startedAt_ = context().time().timeAsDouble();
    emittedUntil_ = 0.0;
    rateCarry_ = 0.0;
    // EmitBursts leaves out the start of its interval, so a burst at exactly 0 would be missed
    // there and has to come out here.
    if (emission.enabled)
        for (const Burst& b : emission.bursts)
            if (b.time <= 0.0f) Emit(b.count);
}

void ParticleEffect::Stop() { playing_ = false; }

void ParticleEffect::Clear() {
    particles_.clear();
    unplaced_ = 0;
}

void ParticleEffect::PlaceEmitted() {
    if (unplaced_ == 0) return;
    const Transform& t = transform();
    for (Particle& p : particles_) {
        if (p.placed) continue;
        p.position = t.TransformPoint(p.position);
        p.velocity = t.TransformDirection(p.velocity);
        p.placed = true;
    }
    unplaced_ = 0;
}

bool ParticleEffect::isPlaying() const {
    if (!playing_) return false;
    if (main.loop) return true;
    return context().time().timeAsDouble() - startedAt_ < static_cast<double>(main.duration);
}

float ParticleEffect::time() const {
    return isPlaying() ? static_cast<float>(context().time().timeAsDouble() - startedAt_) : 0.0f;
}

void ParticleEffect::Emit(int count) {
    Seed();
    // The cap is tested before each particle, so a burst is cut short rather than refused: 998
    // live of 1000 and a count of 30 gives 2.
    for (int i = 0; i < count && particleCount() < main.maxParticles; ++i) EmitOne();
}

void ParticleEffect::EmitOne() {
    Vector3 position = Vector3::zero;
    Vector3 direction = Vector3::forward;
    if (shape.enabled) {
        if (shape.shapeType == ParticleShapeType::Sphere) {
            // A uniform direction, and a distance that fills the ball evenly.
            const float z = random_.Range(-1.0f, 1.0f);
            const float azimuth = random_.Range(0.0f, 2.0f * ScalarMath::PI);
            const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = {ring * std::cos(azimuth), ring * std::sin(azimuth), z};
            // Volume grows with the cube of the distance, hence the cube root: a draw of 0.125
            // lands at half the radius.
            position = direction * (shape.radius * std::cbrt(random_.Value()));
        } else {
            const float azimuth = random_.Range(0.0f, 2.0f * ScalarMath::PI);
            // Area grows with the square of the distance, so a draw of 0.25 lands halfway out
            // instead of crowding the centre.
            const float spread = std::sqrt(random_.Value());
            const Vector3 radial{std::cos(azimuth), std::sin(azimuth), 0.0f};
            position = radial * (shape.radius * spread);
            // The same spread sets the tilt, so particles leave straight from the centre and at
            // the full angle from the rim: 25 degrees at half spread gives 12.5.
            const float tilt = ScalarMath::Clamp(shape.angle, 0.0f, 90.0f) * ScalarMath::Deg2Rad * spread;
            direction = radial * std::sin(tilt) + Vector3::forward * std::cos(tilt);
        }
    }
    Particle p;
    const float speed = random_.Range(main.startSpeed.min, main.startSpeed.max);
    p.position = position;
    p.velocity = direction * speed;
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        // Inside a simulation the transform is applied at once, as PlaceEmitted has already run;
        // otherwise the particle waits for the next one.
        if (simulating_) {
            p.position = transform().TransformPoint(position);
            p.velocity = transform().TransformDirection(p.velocity);
        } else {
            p.placed = false;
            ++unplaced_;
        }
    }
    p.startColor = main.startColor;
    p.startSize = random_.Range(main.startSize.min, main.startSize.max);
    p.lifetime = std::max(random_.Range(main.startLifetime.min, main.startLifetime.max), 0.0f);
    p.bornAt = context().time().timeAsDouble();
    particles_.push_back(p);
}

void ParticleEffect::EmitBursts(double from, double to) {
    const double cycle = main.loop ? std::max(static_cast<double>(main.duration), kShortestCycle) : 0.0;
    for (const Burst& b : emission.bursts) {
        if (!main.loop) {
            // Open at the start and closed at the end, so back-to-back intervals do not emit a
            // burst on their shared edge twice.
            if (b.time > from && b.time <= to) Emit(b.count);
            continue;
        }
        // Starts at the cycle holding `from`. With a cycle of 2, a burst at 0.5 and the interval
        // 3.9 to 4.6, k = 1 gives 2.5, which is too early, and k = 2 gives 4.5, which emits.
        const double first = std::floor(from / cycle);
        for (double k = std::max(first, 0.0); k * cycle <= to; k += 1.0) {
            const double at = k * cycle + b.time;
            if (at > from && at <= to) Emit(b.count);
        }
    }
}

void ParticleEffect::Simulate() {
    const double now = context().time().timeAsDouble();
    // Must come before AdvanceTo, which would otherwise add world gravity to positions and
    // velocities still in the effect's own space.
    PlaceEmitted();
    simulating_ = true;
    AdvanceTo(now);
    simulating_ = false;
}

void ParticleEffect::AdvanceTo(double now) {
    if (now > simulatedAt_ && !particles_.empty()) {
        Vector3 gravity = Vector3::down * (kGravity * main.gravityModifier);
        if (main.simulationSpace == ParticleSimulationSpace::Local)
            gravity = transform().InverseTransformDirection(gravity);
        for (std::size_t i = 0; i < particles_.size();) {
            Particle& p = particles_[i];
            p.age = static_cast<float>(now - p.bornAt);
            if (p.age >= p.lifetime) {
                // The last particle fills the gap and i stays put, so the moved one is handled in
                // the next pass.
                p = particles_.back();
                particles_.pop_back();
                continue;
            }
            // A particle born since the last simulation moves only for the time it has lived: last
            // run at 1.00, born at 1.01, now 1.02 gives a step of 0.01.
            const auto step = static_cast<float>(now - std::max(p.bornAt, simulatedAt_));
            p.velocity += gravity * step;
            p.position += p.velocity * step;
            ++i;
        }
    }
    simulatedAt_ = now;
    if (!playing_ || !emission.enabled) return;
    double until = now - startedAt_;
    // A frame that passes the end still emits the remainder: with a duration of 5 and 4.98
    // covered, a frame at 5.03 emits up to 5. Later frames then return below.
    if (!main.loop) until = std::min(until, static_cast<double>(main.duration));
    if (until <= emittedUntil_) return;
    EmitBursts(emittedUntil_, until);
    rateCarry_ += static_cast<double>(emission.rateOverTime) * (until - emittedUntil_);
    // A whole particle that rounding left a hair short of one still comes out.
    const int due = static_cast<int>(std::floor(rateCarry_ + 1e-6));
    // At rate 10 and steps of 0.25, the first owes 2.5 and emits 2; the carried 0.5 makes the next
    // 3. Particles that the cap holds back are not owed again.
    rateCarry_ -= static_cast<double>(due);
    Emit(due);
    emittedUntil_ = until;
}

Color ParticleEffect::ParticleColor(const Particle& p) const {
    return colorOverLifetime.enabled ? p.startColor * colorOverLifetime.color.Evaluate(p.normalizedAge())
                                     : p.startColor;
}

float ParticleEffect::ParticleSize(const Particle& p) const {
    return sizeOverLifetime.enabled ? p.startSize * sizeOverLifetime.size.Evaluate(p.normalizedAge()) : p.startSize;
}

void ParticleEffect::ReserveRoom() {
    if (!emission.enabled || main.maxParticles <= 0) return;
    const double life = std::max({main.startLifetime.min, main.startLifetime.max, 0.0f});
    double bursts = 0.0;
    for (const Burst& b : emission.bursts) bursts += std::max(b.count, 0);
    // The bursts of every cycle a particle born in one can outlive, and what the rate keeps alive.
    const double cycles = main.loop ? std::ceil(life / std::max<double>(main.duration, kShortestCycle)) + 1.0 : 1.0;
    const double window = main.loop ? life : std::min(life, std::max<double>(main.duration, 0.0));
    // Looping with duration 2, lifetime 5, one burst of 30 and rate 10: 4 cycles give 120, the
    // rate adds 50, and one spare makes 171.
    const double peak = bursts * cycles + std::ceil(std::max(emission.rateOverTime, 0.0f) * window) + 1.0;
    const auto room = static_cast<std::size_t>(std::min(peak, static_cast<double>(main.maxParticles)));
    if (particles_.capacity() < room) particles_.reserve(room);
}

void ParticleEffect::OnEnable() {
    // Comes before Play so that bursts at time 0 already find the room.
    ReserveRoom();
    context().Service<RenderScene>().Add(*this);
    simulatedAt_ = context().time().timeAsDouble();
    if (main.playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
    Stop();
    Clear();
    if (RenderScene* scene = context().FindService<RenderScene>()) scene->Remove(*this);
}

}  // namespace engine
