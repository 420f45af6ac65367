// One night's dragons, computed from the wave number alone: how many, of which kind, how strong
// and how fast, and where each one starts below the board. There is no authored wave table; the
// formulas here are the whole schedule.
// Rule: the formulas run in single precision, exactly as written, so every build gives the same
// counts; the tutorial's wave 0 is composed as wave 1.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "night/enemy_type.h"
#include "platform/inplace_function.h"
#include "platform/vec2.h"

namespace nightwall {

class EnemyBase;
class EnemyLineMap;

class EnemyWaveData {
public:
    /// Where the dragons come from (the enemy pool through the run driver).
    using RequestEnemyFunc = platform::InplaceFunction<EnemyBase*(EnemyType), 16>;

    /// The last wave that may bring a mother dragon; every night above it is two-headed.
    static constexpr int kLastMotherWave = 50;
    /// Largest random sideways offset of a dragon from its line's centre, in tiles.
    static constexpr float unit_bias = 0.05f;
    /// Horizontal extent of a line around its centre, in tiles.
    static constexpr std::pair<float, float> unit_range_x{-0.49f, 0.49f};
    /// The dragons' drawing band (the dragon order of the sprite layers).
    static constexpr int kDragonOrder = 2500;
    /// The row just below the board, where the formation's first dragon stands.
    static constexpr int kStartRow = 10;

    /// Composes wave max(1, `wave_count`) for tile size `tile_size`; a mother-dragon night also
    /// announces her (event and sound). `ground_x_index_lst` must outlive this object.
    void Init(int wave_count, float tile_size, const std::vector<int>* ground_x_index_lst,
              RequestEnemyFunc request_enemy_func);
    /// Places the night's dragons below the board into `dic` (one fresh list per line, each with
    /// room for at least `room` dragons).
    void GenerateWaveEnemyDic(EnemyLineMap& dic, std::size_t room = 0);

    /// An ordinary dragon's speed factor at wave `w`, without the tile size (the brood's speed).
    static float GetNormalUnitSpeed(int w);
    /// The kind of dragon wave max(1, `w`) brings.
    static EnemyType KindOf(int w);
    /// How many dragons wave max(1, `w`) brings (the mother alone on her nights).
    static int CountOf(int w);

    int WaveCountValue() const { return wave_count; }
    int Count() const { return count; }
    int Hp() const { return hp; }
    float Speed() const { return speed; }
    float UnitHeight() const { return unit_height; }
    float EachUnitHeight() const { return each_unit_height; }
    EnemyType Type() const { return enemy_type; }
    platform::Vec2 StartPos() const { return start_pos; }

private:
    void Compose();
    /// The line dragon `i` comes up: a drawn one, or the saved mother line for a mother.
    int DrawLine() const;
    /// False when the pool had no dragon to give.
    bool PlaceOne(EnemyLineMap& dic, int i);

    int wave_count = 1;
    int count = 0;
    int hp = 0;
    float speed = 0.0f;
    float unit_height = 0.0f;
    float each_unit_height = 0.0f;
    platform::Vec2 start_pos{};
    EnemyType enemy_type = EnemyType::Normal;
    float tile_size = 1.0f;
    const std::vector<int>* ground_x_index_lst = nullptr;
    RequestEnemyFunc request_enemy_func;
};

}  // namespace nightwall
