/*
 * Gives each object its own control block and a rising id, and clears the block on destruction so
 * that surviving Refs read null.
 */
#include "platform/core/Object.h"

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : m_control(std::make_shared<ObjectControl>()), m_id(g_nextInstanceId++) {
    m_control->object = this;
}

Object::~Object() {
    m_control->object = nullptr;
}
