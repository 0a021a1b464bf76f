#include "new/pages/exam/proposition_speaking/proposition_speaking_record_page.h"
