#include "FreeMemory.h"

#include <QFont>
#include <QPixmapCache>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace plumtick {

void returnFreeMemory()
{
#ifdef __GLIBC__
    // Also the free pages inside the heap, not only those at its end.
    malloc_trim(0);
#endif
}

void returnWindowMemory()
{
    QPixmapCache::clear();
    QFont::cleanup();
    returnFreeMemory();
}

} // namespace plumtick
