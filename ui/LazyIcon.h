#pragma once

#include <QIcon>
#include <QList>
#include <QSize>

#include <functional>

// An icon that is made only when it is first drawn or measured. Its sizes, where known in
// advance, are answered without making it.
QIcon LazyIcon(std::function<QIcon()> make, QList<QSize> sizes = {});
