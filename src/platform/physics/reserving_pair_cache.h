#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

// Bullet's hashed pair cache, whose pair list and hash tables can be given their room ahead: Bullet doubles them
// at each new peak of overlapping pairs, so a level whose pieces fly apart would take new blocks in play.
class ReservingPairCache final : public btHashedOverlappingPairCache {
public:
    // Room for `pairs` pairs (rounded up to a power of two, which the hash needs). Never shrinks.
    void Reserve(int pairs) {
        btBroadphasePairArray& list = getOverlappingPairArray();
        int room = 2;
        while (room < pairs && room < (1 << 24)) room *= 2;
        if (list.capacity() >= room) return;
        list.reserve(room);
        // The tables follow the list's room, as Bullet's own growth makes them: every pair hashed afresh, each
        // chain in the order of the list.
        m_hashTable.resize(room);
        m_next.resize(room);
        for (int i = 0; i < room; ++i) m_hashTable[i] = BT_NULL_PAIR;
        for (int i = 0; i < room; ++i) m_next[i] = BT_NULL_PAIR;
        for (int i = 0; i < list.size(); ++i) {
            const btBroadphasePair& pair = list[i];
            const int hash = static_cast<int>(
                Hash(static_cast<unsigned>(pair.m_pProxy0->getUid()), static_cast<unsigned>(pair.m_pProxy1->getUid())) &
                static_cast<unsigned>(room - 1));
            m_next[i] = m_hashTable[hash];
            m_hashTable[hash] = i;
        }
    }

private:
    // Bullet's hash of a pair (Thomas Wang's), which it keeps to itself.
    static unsigned Hash(unsigned proxyId1, unsigned proxyId2) {
        unsigned key = proxyId1 | (proxyId2 << 16);
        key += ~(key << 15);
        key ^= (key >> 10);
        key += (key << 3);
        key ^= (key >> 6);
        key += ~(key << 11);
        key ^= (key >> 16);
        return key;
    }
};

}  // namespace engine
