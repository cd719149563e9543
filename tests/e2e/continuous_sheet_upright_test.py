# e2e: cups
"""An upright 200 × 90 cheque under a print scheme corrected from 10/10 to 13.5/7 moves every word 3 mm
right and 3.5 mm up on the sheet the printer takes, from bill entry (on A4 upright) and in 票据查询's
连续套打 (on paper of the form's size, the page as it lies), measured with pdftotext -bbox on the
cups-pdf queue's PDF."""
import vd_e2e as e2e
from cheque_e2e import calibrated_on_every_sheet

e2e.run(lambda desk: calibrated_on_every_sheet(desk, upright=True))
