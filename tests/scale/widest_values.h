#pragma once
// The widest texts the window's value controls can show, made by the groups' own decoders from replies at
// the ends of what the tracker sends, and the longest status sentences.

#include <QStringList>
#include <vector>

#include "base/decoded_view.h"

class ViewApplier;

// Views of replies at the ends of each group's ranges; between them, each value control gets its widest
// text (its longest status, its biggest and its most negative number, its widest coordinates).
std::vector<DecodedView> ExtremeViews();

// One view with, for each control the views name, the text that is widest in that control's font in the
// language in use (as the window shows it), and the other fields of the last view that names it.
DecodedView WidestOf(const std::vector<DecodedView>& views, ViewApplier& controls);

// The status line's sentences that are longest in Russian.
QStringList LongStatusSentences();
