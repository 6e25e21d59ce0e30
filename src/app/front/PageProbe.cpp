/*
 * Drops the describer uncalled, so its text is never built.
 */
#include "app/front/PageProbe.h"

void PageProbe::Offer(const std::function<std::string()>&) {}
