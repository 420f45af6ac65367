// The cell-keyed table of running point tools (slides, falls): one pass advances every tool, and
// the tools that finished in the pass are taken out only after it, so a pass never skips or
// repeats an entry.
#pragma once

#include <utility>

#include "board/tile_memory_dic_data.h"

namespace nightwall::VESK {

template <class T>
class TilePointToolMemoryData : public TileMemoryDicData<T> {
public:
    /// `update` on every tool; after the pass each finished tool is popped and given to `remove`.
    template <class Update, class Remove>
    void SafeUpdate(Update&& update, Remove&& remove) {
        this->Update([&](T& tool) {
            update(tool);
            if (tool.IsFinished()) this->MarkRemove(tool.GetPoint());
        });
        this->ClearRemoveWithAction(std::forward<Remove>(remove));
    }
    template <class Update>
    void SafeUpdate(Update&& update) {
        SafeUpdate(std::forward<Update>(update), [](T&) {});
    }
};

}  // namespace nightwall::VESK
