// The board analyses a computer player runs on its own grids every tick:
// when each cell will be swept by flames, which cells to avoid (bombs about
// to go off, remote bombs, sick players, monsters and the cells they are
// boxed into, dead ends next to enemies, the closing arena), which cells
// monsters are about to enter, and whether a monster or an enemy can walk
// to the player. Front end's thread only.
#pragma once

#include <cstdint>

#include "bot_board.h"

namespace blastra::bots {

// flameGrid: a value f means the cell is deadly during the 128 frames before
// frame count f from now (0: no known flame). dangerGrid: cells to avoid.
// Both are cleared first. Remote bombs, and remote-holding invincible
// players other than p (they can fire a bomb under themselves at any
// moment), leave 0 in flameGrid and mark their whole cross as danger.
void updateFlameAndDangerGridsWithBombs(int p, ColumnGrid<uint32_t>& flameGrid, ColumnGrid<bool>& dangerGrid);

// Marks sick players other than p with their neighbours, living monsters,
// and then, cell by cell: closing-arena cells; for an ordinary bot the dead
// ends next to an enemy. A bot whose invincibility is above 128 gets every
// other cell cleared.
void updateDangerGridWithMonstersSickPlayersAndCulDeSacs(int p, ColumnGrid<bool>& dangerGrid);

// Marks the cells of every monster boxed into fewer than five reachable
// cells (computed once per frame for all bots).
void updateDangerGridWithMonster4CellsTerritories(ColumnGrid<bool>& dangerGrid);

// Per cell index: a living monster is about to step there.
void updateMonsterIsComingGrid(CellTable<bool>& grid);

// Whether a monster stands on a cell slot p can walk to, and whether an
// enemy (monsters included) stands on an inner cell it can walk to; flames
// and dangers ignored. False for a dead slot. Cached per frame and slot.
bool canPlayerBeReachedByMonster(int p);
bool canPlayerReachEnemy(int p);

// Forgets the territory and reachability caches.
void invalidateDangerCaches();

}  // namespace blastra::bots
