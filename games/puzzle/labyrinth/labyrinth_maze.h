// Labyrinth's board as data: the fixed wall letters of the 9 by 9 cells, the random openings and
// holes of the three wall rings, and whether the ball can roll from the start to the finish.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::labyrinth {

inline constexpr int kCells = 9;
inline constexpr int kStartI = 0, kStartJ = 8;    // the top-left corner
inline constexpr int kFinishI = 4, kFinishJ = 4;  // the centre
inline constexpr int kRings = 3;

/// The wall letters of cell [i, j] (i from the left, j from the bottom): "U", "D", "L", "R" for a
/// wall on the top, bottom, left or right edge, two of them on a ring's corner, "F" for none.
std::string_view WallLetters(int i, int j);

/// The turn in degrees of a wall piece on the edge a letter names (a piece unturned lies on the top).
float WallRot(char letter);

/// Cell p of side `side` of the ring from `minSide` to `maxSide`: 0 the top row, 1 the right
/// column, 2 the bottom row, 3 the left column.
struct CellIndex {
  int i = 0;
  int j = 0;
  bool operator==(const CellIndex&) const = default;
};
CellIndex SideCell(int side, int p, int minSide, int maxSide);

/// One board: which wall pieces of each cell stand (by their place in the cell's letters) and
/// where the holes are.
struct Board {
  struct Cell {
    std::string walls;  // the letters, "" for none
    unsigned removed = 0;  // bit k: piece k of `walls` taken out for an opening
    bool hole = false;
    bool Stands(size_t k) const { return k < walls.size() && !(removed & (1u << k)); }
    /// Whether a standing piece closes the edge the letter names.
    bool Closed(char letter) const;
  };
  std::array<std::array<Cell, kCells>, kCells> cells;  // [i][j]

  /// The board before any opening or hole: every ring closed.
  static Board Closed();
  const Cell& at(int i, int j) const { return cells[static_cast<size_t>(i)][static_cast<size_t>(j)]; }
  Cell& at(int i, int j) { return cells[static_cast<size_t>(i)][static_cast<size_t>(j)]; }
};

/// Two openings in one ring, as the random draws pick them: two different sides, a cell on each,
/// and one of the cell's pieces as they stood before the call (so both may fall on one piece).
void RemoveTwoHoles(Board& board, int minSide, int maxSide);
/// One hole on a cell of one ring's sides.
void AddFallHole(Board& board, int minSide, int maxSide);
/// The three rings' openings and holes, drawn once, outermost ring first.
Board DrawBoard();
/// The shortest way of cells from `from` to `to` (both included) by a breadth-first search,
/// through no standing wall and over no hole but `to` itself; empty when there is none.
std::vector<CellIndex> WayTo(const Board& board, CellIndex from, CellIndex to);
/// Whether the ball can roll from the start to the finish.
bool HasPath(const Board& board);
/// Boards drawn (by `draw`) until one has a path. A board left without one after `kMaxDraws`
/// draws (a broken random source) loses its holes, which leaves a way on any board DrawBoard
/// makes: every ring keeps an opening.
inline constexpr int kMaxDraws = 100;
Board DrawPassableBoard(const std::function<Board()>& draw = DrawBoard);

}  // namespace qv::labyrinth
