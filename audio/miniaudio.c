/* miniaudio's implementation, compiled once for the whole program. The
 * switches that leave out what the program does not use are set on the
 * qv_miniaudio target, so every file that includes the header sees them. */
#define MINIAUDIO_IMPLEMENTATION
#include <miniaudio.h>
