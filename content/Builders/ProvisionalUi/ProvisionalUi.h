#pragma once

namespace Content::ProvisionalUi {

// PROVISIONAL: registers the provisional UI service class for the start-up queue (the queue
// configuration names it under IUiService at order 100). Goes with the window framework.
void Register();

}  // namespace Content::ProvisionalUi
