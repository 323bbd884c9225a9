#pragma once
// Views receive the drawing context by pointer; its interface belongs to the drawing layer.

class CDrawContext;
