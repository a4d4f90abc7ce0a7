// Resource identifiers shared by the resource script and the code.
#ifndef VELMORA_APP_RESOURCES_H
#define VELMORA_APP_RESOURCES_H

#define kProgramIconId 1

#endif
