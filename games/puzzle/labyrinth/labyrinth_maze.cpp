/*
 * Draws random boards and searches them for a way the ball could roll. A draw starts from the
 * fixed letter table with all its walls standing, then opens each ring and puts a hole on it.
 * Openings are bits set beside the letters, not letters erased, so a piece keeps its place number.
 * The breadth-first search reads those bits and the holes, and the draw for play repeats until the
 * search succeeds or its attempts run out.
 */
#include "games/puzzle/labyrinth/labyrinth_maze.h"

#include <queue>

#include "engine/core/random.h"

namespace qv::labyrinth {

namespace {

// Rows from the top (j = 8) down, columns i = 0 to 8: each ring's cells carry the walls on their
// outer edges, so every ring is a closed square until its openings are made.
constexpr std::string_view kMazeRows[kCells][kCells] = {
    {"F", "F", "F", "F", "F", "F", "F", "F", "F"},
    {"F", "UL", "U", "U", "U", "U", "U", "UR", "F"},
    {"F", "L", "UL", "U", "U", "U", "UR", "R", "F"},
    {"F", "L", "L", "UL", "U", "UR", "R", "R", "F"},
    {"F", "L", "L", "L", "F", "R", "R", "R", "F"},
    {"F", "L", "L", "DL", "D", "DR", "R", "R", "F"},
    {"F", "L", "DL", "D", "D", "D", "DR", "R", "F"},
    {"F", "DL", "D", "D", "D", "D", "D", "DR", "F"},
    {"F", "F", "F", "F", "F", "F", "F", "F", "F"},
};

bool Inside(int i, int j) { return i >= 0 && i < kCells && j >= 0 && j < kCells; }

}  // namespace

std::string_view WallLetters(int i, int j) {
  // Without this test a place such as [-1, 3] would index outside the table.
  if (!Inside(i, j)) return "F";
  // The table is written top row first while j counts from the bottom: [1, 7] reads row 9 - 1 - 7
  // = 1, column 1, which is "UL".
  return kMazeRows[kCells - 1 - j][i];
}

float WallRot(char letter) {
  switch (letter) {
    case 'R': return -90.f;
    case 'D': return -180.f;
    case 'L': return -270.f;
    default: return 0.f;
  }
}

// A corner belongs to two sides: on the ring from 1 to 7, side 0 at p = 7 and side 1 at p = 7 both
// give [7, 7]. So two draws on different sides can still meet on one cell.
CellIndex SideCell(int side, int p, int minSide, int maxSide) {
  switch (side) {
    case 0: return {p, maxSide};
    case 1: return {maxSide, p};
    case 2: return {p, minSide};
    default: return {minSide, p};
  }
}

bool Board::Cell::Closed(char letter) const {
  for (size_t k = 0; k < walls.size(); ++k)
    if (walls[k] == letter && Stands(k)) return true;
  return false;
}

Board Board::Closed() {
  Board b;
  for (int i = 0; i < kCells; ++i)
    for (int j = 0; j < kCells; ++j) {
      const std::string_view letters = WallLetters(i, j);
      // The letter for "none" must not count as a piece, since the openings are drawn by the
      // length of this string.
      b.at(i, j).walls = letters == "F" ? std::string() : std::string(letters);
    }
  return b;
}

void RemoveTwoHoles(Board& board, int minSide, int maxSide) {
  const int sideA = Random::Range(0, 4);
  int sideB = Random::Range(0, 4);
  while (sideB == sideA) sideB = Random::Range(0, 4);
  for (const int side : {sideA, sideB}) {
    const int p = Random::Range(minSide, maxSide + 1);
    const CellIndex c = SideCell(side, p, minSide, maxSide);
    Board::Cell& cell = board.at(c.i, c.j);
    // The pieces as they stood before the call: a piece taken out earlier in it is still counted.
    const int piece = Random::Range(0, static_cast<int>(cell.walls.size()));
    // Setting a bit that is already set changes nothing, so two picks of one piece leave the ring
    // with a single opening.
    if (piece >= 0 && piece < static_cast<int>(cell.walls.size())) cell.removed |= 1u << piece;
  }
}

void AddFallHole(Board& board, int minSide, int maxSide) {
  const int side = Random::Range(0, 4);
  const int p = Random::Range(minSide, maxSide + 1);
  const CellIndex c = SideCell(side, p, minSide, maxSide);
  board.at(c.i, c.j).hole = true;
}

Board DrawBoard() {
  Board board = Board::Closed();
  // Rings 1, 2 and 3 span the cells 1 to 7, 2 to 6 and 3 to 5.
  for (int ring = 1; ring <= kRings; ++ring) {
    RemoveTwoHoles(board, ring, kCells - 1 - ring);
    AddFallHole(board, ring, kCells - 1 - ring);
  }
  return board;
}

std::vector<CellIndex> WayTo(const Board& board, CellIndex from, CellIndex to) {
  if (!Inside(from.i, from.j) || !Inside(to.i, to.j)) return {};
  // Where each reached cell was reached from; the start marks itself.
  std::array<std::array<CellIndex, kCells>, kCells> cameFrom{};
  std::array<std::array<bool, kCells>, kCells> seen{};
  auto mark = [&](CellIndex c, CellIndex before) {
    seen[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)] = true;
    cameFrom[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)] = before;
  };
  std::queue<CellIndex> open;
  open.push(from);
  mark(from, from);
  // Each edge is closed by a standing piece on either of its two cells.
  struct Step {
    int di, dj;
    char mine, theirs;
  };
  constexpr Step kSteps[] = {{0, 1, 'U', 'D'}, {0, -1, 'D', 'U'}, {1, 0, 'R', 'L'}, {-1, 0, 'L', 'R'}};
  while (!open.empty()) {
    const CellIndex c = open.front();
    open.pop();
    // Tested before the hole check below, so a way may end on a hole although none leads across
    // one.
    if (c == to) {
      std::vector<CellIndex> way{c};
      for (CellIndex at = c; !(at == from);) {
        at = cameFrom[static_cast<size_t>(at.i)][static_cast<size_t>(at.j)];
        way.insert(way.begin(), at);
      }
      return way;
    }
    if (board.at(c.i, c.j).hole) continue;  // the ball goes no further than a hole
    for (const Step& s : kSteps) {
      const CellIndex n{c.i + s.di, c.j + s.dj};
      if (!Inside(n.i, n.j) || seen[static_cast<size_t>(n.i)][static_cast<size_t>(n.j)]) continue;
      if (board.at(c.i, c.j).Closed(s.mine) || board.at(n.i, n.j).Closed(s.theirs)) continue;
      mark(n, c);
      open.push(n);
    }
  }
  return {};
}

bool HasPath(const Board& board) { return !WayTo(board, {kStartI, kStartJ}, {kFinishI, kFinishJ}).empty(); }

Board DrawPassableBoard(const std::function<Board()>& draw) {
  Board board;
  for (int n = 0; n < kMaxDraws; ++n) {
    board = draw();
    if (HasPath(board)) return board;
  }
  for (auto& column : board.cells)
    for (Board::Cell& cell : column) cell.hole = false;
  return board;
}

}  // namespace qv::labyrinth
