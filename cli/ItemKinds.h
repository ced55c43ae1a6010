#pragma once

#include "GemDraw.h"
#include "ItemFormat.h"
#include "JewelDraw.h"

class TGem;
class TJewel;

// The columns of each kind of item, and the cells of one drawn item, for the formats other than
// tab-separated lines.
const ItemColumns& ColumnsOf(const TGem&);
const ItemColumns& ColumnsOf(const TJewel&);
ItemCells CellsOf(const GemDraw& draw);
// A jewel's cells leave out the empty field that three kinds of jewel have in their lines.
ItemCells CellsOf(const JewelDraw& draw);
